// Build step: joins GLSL programs from their files and embeds them as C++ string constants.
//
//   glsl_join --header OUT.h [--source OUT.cpp] --glsl-dir DIR [-I DIR]... [-D NAME]...
//             ENTRY.glsl...
//
// Every ENTRY is one complete shader stage named after its file (`fooVertexShader.glsl`,
// `barFragmentShader.glsl`). A line `#include "name.glsl"` is replaced by that file, looked up
// beside the including file first and then in the -I directories. Each file enters a program at
// most once, so every shared function is defined once per program however often it is asked for.
// The joined text of each program is also written to DIR/<name>.vert or .frag for the GLSL
// reference compiler. With --source the header declares the constants and OUT.cpp defines them;
// without it the header defines them inline. Each -D NAME puts "#define NAME" right after the
// program's first line, its #version.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Program {
  std::string name;
  std::string stage;
  std::string text;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeIfChanged(const fs::path& path, const std::string& text) {
  std::ifstream old(path, std::ios::binary);
  if (old) {
    std::ostringstream current;
    current << old.rdbuf();
    if (current.str() == text) return;
  }
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out << text;
}

// The file name of a line `#include "name"` (spaces allowed around the tokens), else "".
std::string includedName(const std::string& line) {
  std::istringstream tokens(line);
  std::string hash, directive, quoted, rest;
  tokens >> hash;
  if (hash == "#") tokens >> directive;
  else if (hash.rfind('#', 0) == 0) directive = hash.substr(1);
  if (directive != "include" || !(tokens >> quoted) || (tokens >> rest)) return "";
  if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"') return "";
  return quoted.substr(1, quoted.size() - 2);
}

class Joiner {
 public:
  Joiner(std::vector<fs::path> includeDirs, std::vector<std::string> defines)
      : includeDirs_(std::move(includeDirs)), defines_(std::move(defines)) {}

  std::string join(const fs::path& entry) {
    included_.clear();
    std::string out;
    append(fs::canonical(entry), out);
    const size_t versionEnd = out.find('\n') + 1;
    std::string defines;
    for (const std::string& name : defines_) defines += "#define " + name + '\n';
    return out.insert(versionEnd, defines);
  }

 private:
  fs::path resolve(const fs::path& from, const std::string& name) const {
    if (fs::exists(from.parent_path() / name)) return fs::canonical(from.parent_path() / name);
    for (const auto& dir : includeDirs_)
      if (fs::exists(dir / name)) return fs::canonical(dir / name);
    throw std::runtime_error(from.string() + ": cannot find included file " + name);
  }

  void append(const fs::path& file, std::string& out) {
    if (!included_.insert(file).second) return;
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
      const std::string name = includedName(line);
      if (name.empty())
        out += line + '\n';
      else
        append(resolve(file, name), out);
    }
  }

  std::vector<fs::path> includeDirs_;
  std::vector<std::string> defines_;
  std::set<fs::path> included_;
};

std::string stageOf(const std::string& name) {
  auto endsWith = [&](const std::string& suffix) {
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  if (endsWith("VertexShader")) return "vert";
  if (endsWith("FragmentShader")) return "frag";
  throw std::runtime_error(name + ": a program file must end in VertexShader or FragmentShader");
}

std::string literal(const std::string& text) {
  if (text.find(")glsl\"") != std::string::npos)
    throw std::runtime_error("shader text contains the raw string delimiter");
  return "R\"glsl(" + text + ")glsl\"";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    fs::path header, source, glslDir;
    std::vector<fs::path> includeDirs, entries;
    std::vector<std::string> defines;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      auto value = [&]() -> fs::path {
        if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--header") header = value();
      else if (arg == "--source") source = value();
      else if (arg == "--glsl-dir") glslDir = value();
      else if (arg == "-I") includeDirs.push_back(value());
      else if (arg == "-D") defines.push_back(value().string());
      else entries.push_back(arg);
    }
    if (header.empty() || glslDir.empty() || entries.empty())
      throw std::runtime_error("usage: glsl_join --header H [--source S] --glsl-dir D [-I DIR]... [-D NAME]... FILE...");

    Joiner joiner(includeDirs, defines);
    std::vector<Program> programs;
    for (const auto& entry : entries) {
      Program program;
      program.name = entry.filename().string();
      program.name = program.name.substr(0, program.name.find('.'));
      program.stage = stageOf(program.name);
      program.text = joiner.join(entry);
      programs.push_back(program);
    }

    fs::create_directories(glslDir);
    fs::create_directories(fs::absolute(header).parent_path());
    std::string h = "// Generated by glsl_join from the .glsl files; do not edit.\n#pragma once\n\nnamespace glsl {\n";
    std::string cpp;
    if (!source.empty())
      cpp = "// Generated by glsl_join from the .glsl files; do not edit.\n#include \"" +
            header.filename().string() + "\"\n\nnamespace glsl {\n";
    for (const auto& p : programs) {
      writeIfChanged(glslDir / (p.name + "." + p.stage), p.text);
      if (source.empty()) {
        h += "inline constexpr char " + p.name + "[] = " + literal(p.text) + ";\n";
      } else {
        h += "extern const char " + p.name + "[];\n";
        cpp += "extern const char " + p.name + "[] = " + literal(p.text) + ";\n";
      }
    }
    h += "}  // namespace glsl\n";
    writeIfChanged(header, h);
    if (!source.empty()) writeIfChanged(source, cpp + "}  // namespace glsl\n");
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "glsl_join: " << e.what() << '\n';
    return 1;
  }
}
