/*
 * Defines the host's default GL state and three passes over it: applyDefaultState sets it,
 * checkDefaultState reports each way the context differs from it, and takeGlCensus counts live
 * objects. applyDefaultState writes most values by its own calls while checkDefaultState reads
 * them from kIntegerState and kDisabled, so a state added to one side must be added to the other.
 * glEnumName turns values into the texts used in every fault message.
 */
#include "host/GlState.h"

#include <cstdio>

namespace temvo::host {

namespace {

// Chooses how a mismatch is printed: Enum values through glEnumName, Number values in decimal.
enum class Kind { Enum, Number };

struct IntegerState {
  GLenum pname;
  const char* name;
  // The value applyDefaultState establishes; a row here without a matching call there would report
  // a fault after every call.
  GLint expected;
  Kind kind;
};

// Integer state the host expects back after every call.
const IntegerState kIntegerState[] = {
    {GL_CURRENT_PROGRAM, "GL_CURRENT_PROGRAM", 0, Kind::Number},
    {GL_ACTIVE_TEXTURE, "GL_ACTIVE_TEXTURE", GL_TEXTURE0, Kind::Enum},
    {GL_ARRAY_BUFFER_BINDING, "GL_ARRAY_BUFFER_BINDING", 0, Kind::Number},
    {GL_ELEMENT_ARRAY_BUFFER_BINDING, "GL_ELEMENT_ARRAY_BUFFER_BINDING", 0, Kind::Number},
    {GL_PIXEL_PACK_BUFFER_BINDING, "GL_PIXEL_PACK_BUFFER_BINDING", 0, Kind::Number},
    {GL_PIXEL_UNPACK_BUFFER_BINDING, "GL_PIXEL_UNPACK_BUFFER_BINDING", 0, Kind::Number},
    {GL_UNIFORM_BUFFER_BINDING, "GL_UNIFORM_BUFFER_BINDING", 0, Kind::Number},
    {GL_VERTEX_ARRAY_BINDING, "GL_VERTEX_ARRAY_BINDING", 0, Kind::Number},
    {GL_BLEND_SRC_RGB, "GL_BLEND_SRC_RGB", GL_ONE, Kind::Enum},
    {GL_BLEND_DST_RGB, "GL_BLEND_DST_RGB", GL_ZERO, Kind::Enum},
    {GL_BLEND_SRC_ALPHA, "GL_BLEND_SRC_ALPHA", GL_ONE, Kind::Enum},
    {GL_BLEND_DST_ALPHA, "GL_BLEND_DST_ALPHA", GL_ZERO, Kind::Enum},
    {GL_BLEND_EQUATION_RGB, "GL_BLEND_EQUATION_RGB", GL_FUNC_ADD, Kind::Enum},
    {GL_BLEND_EQUATION_ALPHA, "GL_BLEND_EQUATION_ALPHA", GL_FUNC_ADD, Kind::Enum},
    {GL_PACK_ALIGNMENT, "GL_PACK_ALIGNMENT", 4, Kind::Number},
    {GL_UNPACK_ALIGNMENT, "GL_UNPACK_ALIGNMENT", 4, Kind::Number},
};

struct Capability {
  GLenum cap;
  const char* name;
};

// Capabilities the host expects off.
const Capability kDisabled[] = {
    {GL_BLEND, "GL_BLEND"},
    {GL_CULL_FACE, "GL_CULL_FACE"},
    {GL_SCISSOR_TEST, "GL_SCISSOR_TEST"},
    {GL_DEPTH_TEST, "GL_DEPTH_TEST"},
};

// Only applyDefaultState uses this list; checkDefaultState reads the same bindings through
// kIntegerState.
const GLenum kBufferTargets[] = {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER,
                                 GL_PIXEL_UNPACK_BUFFER, GL_UNIFORM_BUFFER};

struct EnumName {
  GLenum value;
  const char* name;
};

// Lookup table for glEnumName, searched in order; values outside it print in hex.
const EnumName kEnumNames[] = {
    {GL_ZERO, "GL_ZERO"},
    {GL_ONE, "GL_ONE"},
    {GL_SRC_COLOR, "GL_SRC_COLOR"},
    {GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR"},
    {GL_SRC_ALPHA, "GL_SRC_ALPHA"},
    {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA"},
    {GL_DST_ALPHA, "GL_DST_ALPHA"},
    {GL_ONE_MINUS_DST_ALPHA, "GL_ONE_MINUS_DST_ALPHA"},
    {GL_DST_COLOR, "GL_DST_COLOR"},
    {GL_ONE_MINUS_DST_COLOR, "GL_ONE_MINUS_DST_COLOR"},
    {GL_SRC_ALPHA_SATURATE, "GL_SRC_ALPHA_SATURATE"},
    {GL_CONSTANT_COLOR, "GL_CONSTANT_COLOR"},
    {GL_CONSTANT_ALPHA, "GL_CONSTANT_ALPHA"},
    {GL_FUNC_ADD, "GL_FUNC_ADD"},
    {GL_FUNC_SUBTRACT, "GL_FUNC_SUBTRACT"},
    {GL_FUNC_REVERSE_SUBTRACT, "GL_FUNC_REVERSE_SUBTRACT"},
    {GL_MIN, "GL_MIN"},
    {GL_MAX, "GL_MAX"},
    {GL_FILL, "GL_FILL"},
    {GL_LINE, "GL_LINE"},
    {GL_POINT, "GL_POINT"},
    {GL_INVALID_ENUM, "GL_INVALID_ENUM"},
    {GL_INVALID_VALUE, "GL_INVALID_VALUE"},
    {GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
    {GL_INVALID_FRAMEBUFFER_OPERATION, "GL_INVALID_FRAMEBUFFER_OPERATION"},
    {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
    {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW"},
    {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW"},
};

std::string difference(const std::string& name, const std::string& expected, const std::string& got) {
  return name + ": expected " + expected + ", got " + got;
}

std::string text(const GLint* values, int count) {
  std::string out;
  // Space-separated, as in "0 0 640 480" for a viewport.
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + std::to_string(values[i]);
  return out;
}

std::string text(const GLfloat* values, int count) {
  std::string out;
  char buffer[32];
  for (int i = 0; i < count; ++i) {
    // %g prints 0.25 as "0.25" rather than "0.250000".
    std::snprintf(buffer, sizeof buffer, "%s%g", i ? " " : "", values[i]);
    out += buffer;
  }
  return out;
}

GLint integer(GLenum pname) {
  GLint value = 0;
  glGetIntegerv(pname, &value);
  return value;
}

// Queried on each call; applyDefaultState and the texture loop of checkDefaultState cover every
// unit from 0 to this count minus 1.
GLint textureUnits() { return integer(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS); }

}  // namespace

std::string glEnumName(GLenum value) {
  // Texture units get their own name, so GL_TEXTURE0 + 3 prints as "GL_TEXTURE3"; 192 bounds the
  // range treated as units.
  if (value >= GL_TEXTURE0 && value < GL_TEXTURE0 + 192) return "GL_TEXTURE" + std::to_string(value - GL_TEXTURE0);
  for (const EnumName& e : kEnumNames) {
    if (e.value == value) return e.name;
  }
  char buffer[16];
  // %04X pads to at least four hex digits, so a value of 10 prints as "0x000A".
  std::snprintf(buffer, sizeof buffer, "0x%04X", value);
  return buffer;
}

HostBinding currentBinding() {
  HostBinding binding;
  // Only the draw binding is read; checkDefaultState expects the read binding to equal it too.
  binding.framebuffer = static_cast<GLuint>(integer(GL_DRAW_FRAMEBUFFER_BINDING));
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  binding.viewport = {viewport[0], viewport[1], viewport[2], viewport[3]};
  return binding;
}

void applyDefaultState(const HostBinding& binding) {
  glUseProgram(0);
  // Unbinding from the highest unit down ends with GL_TEXTURE0 active, which is the
  // GL_ACTIVE_TEXTURE value checkDefaultState expects.
  for (GLint unit = textureUnits() - 1; unit >= 0; --unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  for (GLenum target : kBufferTargets) glBindBuffer(target, 0);
  glBindVertexArray(0);
  for (const Capability& c : kDisabled) glDisable(c.cap);
  // Source GL_ONE and destination GL_ZERO with GL_FUNC_ADD make blending a plain overwrite,
  // matching the blend rows of kIntegerState.
  glBlendFunc(GL_ONE, GL_ZERO);
  glBlendEquation(GL_FUNC_ADD);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glLineWidth(1.0f);
  glClearColor(kHostClearColour[0], kHostClearColour[1], kHostClearColour[2], kHostClearColour[3]);
  // Binding to GL_FRAMEBUFFER sets both the draw and the read binding, and both are checked.
  glBindFramebuffer(GL_FRAMEBUFFER, binding.framebuffer);
  glViewport(binding.viewport.x, binding.viewport.y, binding.viewport.width, binding.viewport.height);
}

std::vector<std::string> takeGlErrors() {
  std::vector<std::string> errors;
  // Stops at 16 texts so the loop ends even if errors keep being reported; anything beyond stays
  // pending.
  for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16; error = glGetError()) {
    errors.push_back("glGetError: " + glEnumName(error));
  }
  return errors;
}

std::vector<std::string> checkDefaultState(const HostBinding& binding) {
  // Errors pending on entry come first, so they belong to the plug-in's call and not to the
  // queries below.
  std::vector<std::string> faults = takeGlErrors();
  for (const IntegerState& s : kIntegerState) {
    const GLint value = integer(s.pname);
    if (value == s.expected) continue;
    if (s.kind == Kind::Enum) {
      faults.push_back(difference(s.name, glEnumName(static_cast<GLenum>(s.expected)), glEnumName(static_cast<GLenum>(value))));
    } else {
      faults.push_back(difference(s.name, std::to_string(s.expected), std::to_string(value)));
    }
  }
  for (const Capability& c : kDisabled) {
    if (glIsEnabled(c.cap)) faults.push_back(difference(c.name, "disabled", "enabled"));
  }

  // Both bindings must equal the host's framebuffer; a plug-in that restored only
  // GL_DRAW_FRAMEBUFFER is still reported for the read side.
  const GLint framebuffers[2] = {integer(GL_DRAW_FRAMEBUFFER_BINDING), integer(GL_READ_FRAMEBUFFER_BINDING)};
  const char* framebufferNames[2] = {"GL_DRAW_FRAMEBUFFER_BINDING", "GL_READ_FRAMEBUFFER_BINDING"};
  for (int i = 0; i < 2; ++i) {
    if (framebuffers[i] != static_cast<GLint>(binding.framebuffer)) {
      faults.push_back(difference(framebufferNames[i], std::to_string(binding.framebuffer), std::to_string(framebuffers[i])));
    }
  }

  const Viewport& v = binding.viewport;
  const GLint expectedViewport[4] = {v.x, v.y, v.width, v.height};
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Compared as a whole but printed as four numbers, for example "GL_VIEWPORT: expected 0 0 640
  // 480, got 0 0 320 240".
  if (!(Viewport{viewport[0], viewport[1], viewport[2], viewport[3]} == v)) {
    faults.push_back(difference("GL_VIEWPORT", text(expectedViewport, 4), text(viewport, 4)));
  }

  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  // Front and back share one fault: the loop stops at the first mode that is not GL_FILL.
  for (GLint mode : polygonMode) {
    if (mode != GL_FILL) {
      faults.push_back(difference("GL_POLYGON_MODE", "GL_FILL", glEnumName(static_cast<GLenum>(mode))));
      break;
    }
  }

  GLfloat lineWidth = 0.0f;
  glGetFloatv(GL_LINE_WIDTH, &lineWidth);
  // 1.0 is exact in float, so the equality test is exact.
  if (lineWidth != 1.0f) faults.push_back(difference("GL_LINE_WIDTH", "1", text(&lineWidth, 1)));

  GLfloat clear[4] = {0, 0, 0, 0};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  for (int i = 0; i < 4; ++i) {
    // Exact float comparison works because every component of kHostClearColour is an exact binary
    // fraction; the first differing component reports the whole colour once.
    if (clear[i] != kHostClearColour[i]) {
      faults.push_back(difference("GL_COLOR_CLEAR_VALUE", text(kHostClearColour, 4), text(clear, 4)));
      break;
    }
  }

  // Saved before the loop switches units and restored after it; GL_ACTIVE_TEXTURE itself was
  // already checked above against GL_TEXTURE0.
  const GLint active = integer(GL_ACTIVE_TEXTURE);
  for (GLint unit = 0; unit < textureUnits(); ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    const GLint texture = integer(GL_TEXTURE_BINDING_2D);
    if (texture != 0) {
      faults.push_back(difference("GL_TEXTURE_BINDING_2D on GL_TEXTURE" + std::to_string(unit), "0", std::to_string(texture)));
    }
  }
  glActiveTexture(static_cast<GLenum>(active));
  // The prefix keeps errors raised by this function's own queries apart from the plug-in's.
  for (const std::string& error : takeGlErrors()) faults.push_back("host check: " + error);
  return faults;
}

bool GlCensus::operator==(const GlCensus& o) const {
  return textures == o.textures && buffers == o.buffers && framebuffers == o.framebuffers &&
         renderbuffers == o.renderbuffers && vertexArrays == o.vertexArrays && programs == o.programs &&
         shaders == o.shaders;
}

std::string GlCensus::describe() const {
  return "textures " + std::to_string(textures) + ", buffers " + std::to_string(buffers) +
         ", framebuffers " + std::to_string(framebuffers) + ", renderbuffers " + std::to_string(renderbuffers) +
         ", vertex arrays " + std::to_string(vertexArrays) + ", programs " + std::to_string(programs) +
         ", shaders " + std::to_string(shaders);
}

GlCensus takeGlCensus() {
  GlCensus census;
  // Probes every name from 1 to kCensusNames, so objects with larger names are not counted;
  // comparing censuses taken before and after a plug-in's lifetime shows leaked objects by kind.
  for (GLuint name = 1; name <= kCensusNames; ++name) {
    // Each glIs* call adds 1 or 0 to its kind's count.
    census.textures += glIsTexture(name);
    census.buffers += glIsBuffer(name);
    census.framebuffers += glIsFramebuffer(name);
    census.renderbuffers += glIsRenderbuffer(name);
    census.vertexArrays += glIsVertexArray(name);
    census.programs += glIsProgram(name);
    census.shaders += glIsShader(name);
  }
  return census;
}

}  // namespace temvo::host
