// temvo-host: loads one plug-in the way a VJ host does and either prints what it declares or
// runs frames through it, writing chosen frames as PNG. Exits non-zero after any GL error,
// default-state difference or failed call.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/GlContext.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

using namespace temvo::host;

namespace {

// Printed after every usage error and by --help.
const char* kUsage =
    "usage: temvo-host --info PLUGIN.so [--forward-compatible]\n"
    "       temvo-host --help\n"
    "       temvo-host PLUGIN.so [--input FILE.png|.jpg | --pattern stage|squares|solid|gradient]\n"
    "                  [--size WxH] [--alloc WxH] [--alpha A] [--viewport WxH]\n"
    "                  [--set \"Name=0.7\"]... [--text \"Name=some text\"]... [--frames N]\n"
    "                  [--write K:out.png]... [--write-last out.png] [--forward-compatible]\n"
    "Frames count from 0; the stage pattern moves with the frame index. The default input is\n"
    "the stage pattern at 160x90, the allocation defaults to the size, the viewport to the\n"
    "allocation. --set sends a value to any parameter but a text one, --text a text.\n";

// Zero sizes are allowed and make empty images.
struct Size {
  int width = 0, height = 0;
};

// A value sent to a parameter with --set: the text as given, and the number it reads as.
struct FloatSetting {
  // text keeps the value as typed, so the hint that suggests --text can repeat it unchanged.
  std::string name, text;
  float value;
};

// Fields the command line leaves alone keep these defaults; run fills in an unset size, alloc or
// viewport.
struct Options {
  std::string library;
  bool info = false;
  bool forwardCompatible = false;
  std::string inputFile;
  Pattern pattern = Pattern::Stage;
  std::optional<Size> size, alloc, viewport;
  std::optional<float> alpha;
  std::vector<FloatSetting> floats;
  std::vector<std::pair<std::string, std::string>> texts;
  int frames = 1;
  // Maps a frame index to an output path; a later --write for the same frame replaces the earlier
  // one.
  std::map<int, std::string> writes;
  std::string writeLast;
};

// Exit code 2 keeps command-line mistakes apart from the 1 used when a call or the GL state goes
// wrong.
[[noreturn]] void usage(const std::string& problem) {
  std::cerr << "temvo-host: " << problem << "\n" << kUsage;
  std::exit(2);
}

// Every number on the command line is read whole, with nothing after it, and must lie within its
// type's range; anything else is a usage error that names the flag or parameter and the text.

// A whole number of at least `least`, or nothing.
std::optional<int> wholeNumber(const std::string& text, int least) {
  // strtol would skip leading spaces, so they are refused here; errno is reset so that ERANGE can
  // only come from this conversion.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The end pointer must reach the terminator: "12" gives 12, while "12px", or "-3" with least 0,
  // gives nothing. The int limit matters where long is wider than int.
  if (*end != '\0' || errno == ERANGE || value < least || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

int parseWholeNumber(const std::string& what, const std::string& text, int least) {
  const std::optional<int> value = wholeNumber(text, least);
  if (!value) usage(what + " wants a whole number of at least " + std::to_string(least) + ", got \"" + text + "\"");
  return *value;
}

// A finite number within a float's range (one too small for it reads as 0).
float parseNumber(const std::string& what, const std::string& text) {
  // NAN marks failure: empty text, a leading space and trailing characters all leave it in place
  // and fail the isfinite test below, as "inf" and "nan" do.
  double value = NAN;
  if (!text.empty() && !std::isspace(static_cast<unsigned char>(text[0]))) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (*end != '\0') value = NAN;
  }
  // Values past a float's largest, such as 1e39, are refused here instead of turning into infinity
  // when cast.
  if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
    usage(what + " wants a number, got \"" + text + "\"");
  return static_cast<float>(value);
}

Size parseSize(const std::string& flag, const std::string& text) {
  // Without an x the width takes the whole text and the height is missing, so "160" fails;
  // "160x90" gives 160 and 90, and "0x0" is accepted.
  const size_t x = text.find('x');
  const std::optional<int> width = wholeNumber(text.substr(0, x), 0);
  const std::optional<int> height = x == std::string::npos ? std::nullopt : wholeNumber(text.substr(x + 1), 0);
  if (!width || !height) usage(flag + " wants WxH in whole numbers, got \"" + text + "\"");
  return {*width, *height};
}

std::pair<std::string, std::string> parseAssignment(const std::string& text) {
  const size_t equals = text.find('=');
  // Splits at the first '=', so the value may contain more of them: "A=b=c" gives the name "A" and
  // the value "b=c".
  if (equals == std::string::npos) usage("expected \"Name=value\", got \"" + text + "\"");
  return {text.substr(0, equals), text.substr(equals + 1)};
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the flag and moves the loop past it; a flag at the end of the line
    // is a usage error.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--info") {
      o.info = true;
      // --info names the library itself, so a positional library given as well is refused as
      // unexpected.
      o.library = value();
    } else if (arg == "--forward-compatible") {
      o.forwardCompatible = true;
    } else if (arg == "--input") {
      o.inputFile = value();
    } else if (arg == "--pattern") {
      const std::string name = value();
      const std::optional<Pattern> pattern = patternFromName(name);
      if (!pattern) usage("unknown pattern \"" + name + "\"");
      o.pattern = *pattern;
    } else if (arg == "--size") {
      o.size = parseSize(arg, value());
    } else if (arg == "--alloc") {
      o.alloc = parseSize(arg, value());
    } else if (arg == "--viewport") {
      o.viewport = parseSize(arg, value());
    } else if (arg == "--alpha") {
      o.alpha = parseNumber(arg, value());
    } else if (arg == "--set") {
      const auto [name, text] = parseAssignment(value());
      // The number is checked now, so a bad value stops the program before any library is loaded;
      // --set flags are later sent in the order given.
      o.floats.push_back({name, text, parseNumber("--set \"" + name + "\"", text)});
    } else if (arg == "--text") {
      o.texts.push_back(parseAssignment(value()));
    } else if (arg == "--frames") {
      // The least is 1, so run always processes at least one frame and has a last frame to write.
      o.frames = parseWholeNumber(arg, value(), 1);
    } else if (arg == "--write") {
      const std::string request = value();
      const size_t colon = request.find(':');
      if (colon == std::string::npos) usage("expected K:path.png, got \"" + request + "\"");
      o.writes[parseWholeNumber("--write's frame", request.substr(0, colon), 0)] = request.substr(colon + 1);
    } else if (arg == "--write-last") {
      o.writeLast = value();
    } else if (arg.rfind("--", 0) != 0 && o.library.empty()) {
      o.library = arg;
    } else {
      usage("unexpected argument \"" + arg + "\"");
    }
  }
  if (o.library.empty()) usage("no plug-in library given");
  return o;
}

std::string typeName(uint32_t type) {
  static const std::map<uint32_t, const char*> names = {
      {FF_TYPE_BOOLEAN, "boolean"}, {FF_TYPE_EVENT, "event"},     {FF_TYPE_RED, "red"},
      {FF_TYPE_GREEN, "green"},     {FF_TYPE_BLUE, "blue"},       {FF_TYPE_XPOS, "x position"},
      {FF_TYPE_YPOS, "y position"}, {FF_TYPE_STANDARD, "standard"}, {FF_TYPE_OPTION, "option"},
      {FF_TYPE_BUFFER, "buffer"},   {FF_TYPE_INTEGER, "integer"}, {FF_TYPE_FILE, "file"},
      {FF_TYPE_TEXT, "text"},       {FF_TYPE_HUE, "hue"},         {FF_TYPE_SATURATION, "saturation"},
      {FF_TYPE_BRIGHTNESS, "brightness"}, {FF_TYPE_ALPHA, "alpha"}};
  const auto it = names.find(type);
  // Unknown types still print their number, as in "unknown (99)".
  return (it != names.end() ? it->second : "unknown") + std::string(" (") + std::to_string(type) + ")";
}

void printInfo(Library& library) {
  const PluginIdentity id = library.identity();
  // The capability queries run in the middle of the output, each with its own state check; Set
  // time shows yes only for FF_TRUE.
  std::cout << "ID:           " << id.id << "\n"
            << "Name:         " << id.name << "\n"
            << "API:          " << id.apiMajor << "." << id.apiMinor << "\n"
            << "Type:         " << id.type << (id.type == FF_EFFECT ? " (effect)" : "") << "\n"
            << "Version:      " << id.versionMajor << "." << id.versionMinor << "\n"
            << "Description:  " << id.description << "\n"
            << "About:        " << id.about << "\n"
            << "Inputs:       " << library.capability(FF_CAP_MINIMUM_INPUT_FRAMES) << " to "
            << library.capability(FF_CAP_MAXIMUM_INPUT_FRAMES) << "\n"
            << "Set time:     " << (library.capability(FF_CAP_SET_TIME) == FF_TRUE ? "yes" : "no") << "\n";
  const std::vector<ParameterInfo> parameters = library.parameters();
  std::cout << "Parameters:   " << parameters.size() << "\n";
  for (const ParameterInfo& p : parameters) {
    // The quotes are added before padding, so quoted names line up in the column.
    std::printf("  %2u  %-20s %-16s default ", p.index, ("\"" + p.name + "\"").c_str(), typeName(p.type).c_str());
    if (p.type == FF_TYPE_TEXT || p.type == FF_TYPE_FILE) {
      std::printf("\"%s\"", p.defaultText.c_str());
    } else {
      std::printf("%g", p.defaultValue);
    }
    if (!p.group.empty()) std::printf("  group \"%s\"", p.group.c_str());
    std::printf("\n");
    // Only option parameters have elements; the two vectors were filled in pairs.
    for (size_t e = 0; e < p.elementNames.size(); ++e) {
      std::printf("        element %g \"%s\"\n", p.elementValues[e], p.elementNames[e].c_str());
    }
  }
  std::fflush(stdout);
}

// A text parameter takes its value as a pointer to a string, every other one as a float's bits:
// the plug-in cannot tell the two apart, so a float sent to a text parameter would be read as an
// address. Each parameter named on the command line must therefore be of its flag's kind; the
// first that is not is named with the flag it wants, and nothing is sent. False then.
bool checkParameterKinds(Library& library, const Options& o) {
  // parameterIndex throws std::invalid_argument for a name the plug-in lacks, which main reports
  // as an error with exit code 1.
  auto takesText = [&](const std::string& name) {
    const uint32_t type = library.parameter(library.parameterIndex(name)).type;
    return type == FF_TYPE_TEXT || type == FF_TYPE_FILE;
  };
  for (const FloatSetting& setting : o.floats) {
    if (takesText(setting.name)) {
      std::cerr << "temvo-host: \"" << setting.name << "\" is a text parameter: set it with --text \""
                << setting.name << "=" << setting.text << "\"\n";
      return false;
    }
  }
  for (const auto& [name, value] : o.texts) {
    if (!takesText(name)) {
      std::cerr << "temvo-host: \"" << name << "\" is not a text parameter: set it with --set \"" << name
                << "=" << value << "\"\n";
      return false;
    }
  }
  return true;
}

// Runs the frames; false when a call failed.
bool run(Library& library, const Options& o) {
  Image file;
  if (!o.inputFile.empty()) file = readImage(o.inputFile);
  // Without --size, the input file's size is used, or 160x90 for a pattern; alloc then follows
  // size and viewport follows alloc, so one flag can change all three.
  const Size size = o.size ? *o.size : (file.empty() ? Size{160, 90} : Size{file.width(), file.height()});
  const Size alloc = o.alloc ? *o.alloc : size;
  const Size viewport = o.viewport ? *o.viewport : alloc;
  auto frameImage = [&](int frame) {
    // A file is resized again for each frame requested; a pattern is regenerated with the frame
    // index.
    Image image = file.empty() ? makePattern(o.pattern, size.width, size.height, frame)
                               : resized(file, size.width, size.height);
    // --alpha is clamped to [0, 1] before scaling, so 0.5 becomes 128 and 3 becomes 255.
    if (o.alpha) setAlpha(image, static_cast<uint8_t>(std::lround(std::clamp(*o.alpha, 0.0f, 1.0f) * 255.0f)));
    return image;
  };

  bool ok = true;
  // A failed call is reported and remembered but does not stop the run, so later frames are still
  // processed and written.
  auto check = [&](FFResult result, const std::string& what) {
    if (result != FF_SUCCESS) {
      std::cerr << "temvo-host: " << what << " answered FF_FAIL\n";
      ok = false;
    }
  };
  // Runs once before the instance is made; a failure here is only recorded.
  check(library.initialise(), "FF_INITIALISE_V2");
  Instance instance(library, viewport.width, viewport.height);
  if (!instance.valid()) {
    std::cerr << "temvo-host: FF_INSTANTIATE_GL failed\n";
    // Without an instance there is nothing to process, so the parameters and frames are skipped.
    return false;
  }
  for (const FloatSetting& setting : o.floats) {
    check(instance.setParameter(setting.name, setting.value), "setting \"" + setting.name + "\"");
  }
  // value's characters live in the options, so the pointer handed to setText stays valid for the
  // whole run.
  for (const auto& [name, value] : o.texts) check(instance.setText(name, value.c_str()), "setting \"" + name + "\"");

  // Built from frame 0's image and the alloc size; the frames after it reuse this texture.
  InputTexture input(frameImage(0), alloc.width, alloc.height);
  for (int frame = 0; frame < o.frames; ++frame) {
    // Only the stage pattern changes from frame to frame, so it alone is uploaded again; files and
    // the other patterns keep frame 0's image.
    if (frame > 0 && file.empty() && o.pattern == Pattern::Stage) input.upload(frameImage(frame));
    check(instance.process(input), "frame " + std::to_string(frame));
    const auto write = o.writes.find(frame);
    // A frame named by --write that is also the last frame is written to both paths.
    if (write != o.writes.end()) writePng(instance.output(), write->second);
    if (frame == o.frames - 1 && !o.writeLast.empty()) writePng(instance.output(), o.writeLast);
  }
  // The frame count covers every frame run, while the median covers only the frames that
  // succeeded.
  std::printf("frames: %d, median frame time: %.3f ms\n", o.frames, instance.medianFrameSeconds() * 1000.0);
  // Deinstantiating here lets the result be checked; the Instance's destructor then makes no call.
  check(instance.deinstantiate(), "FF_DEINSTANTIATE_GL");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = parseOptions(argc, argv);
    // The context is made before the library, so it is destroyed after it and GL stays current for
    // FF_DEINITIALISE.
    GlContext context(options.forwardCompatible);
    echoLogs(true);
    Library library(options.library);
    library.echoFaults(true);
    // Checked before any instance exists or any value is sent; a mismatch exits with 2, like a
    // usage error.
    if (!options.info && !checkParameterKinds(library, options)) return 2;
    bool ok = true;
    if (options.info) {
      printInfo(library);
    } else {
      ok = run(library, options);
    }
    // Faults count even when every call answered FF_SUCCESS, so a state difference alone makes the
    // exit code 1.
    if (!library.faults().empty()) {
      std::cerr << "temvo-host: " << library.faults().size() << " GL error(s) or state difference(s)\n";
      ok = false;
    }
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "temvo-host: " << e.what() << "\n";
    return 1;
  }
}
