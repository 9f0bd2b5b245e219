/*
 * Records every glReadPixels call made while a ReadPixelsLog is alive, and passes each call on to
 * the GL's own glReadPixels. Only one log may exist at a time: its constructor makes the shared
 * vector and its destructor frees it.
 */
#include "ReadPixelsLog.h"

#include <dlfcn.h>

#include <ostream>
#include <stdexcept>

namespace temvo::test {
namespace {

// Null while no log is open; the hook records only when it is set.
std::vector<PixelRead>* openLog = nullptr;

using ReadPixelsFn = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);

ReadPixelsFn glReadPixelsOfTheGL() {
  // RTLD_NEXT finds the next glReadPixels after this program in the lookup order. It is looked up
  // once, and if it is absent every call throws.
  static const auto function = reinterpret_cast<ReadPixelsFn>(dlsym(RTLD_NEXT, "glReadPixels"));
  if (!function) throw std::runtime_error("glReadPixels not found in the GL library");
  return function;
}

}  // namespace

ReadPixelsLog::ReadPixelsLog() {
  if (openLog) throw std::logic_error("one ReadPixelsLog at a time");
  openLog = new std::vector<PixelRead>;
}

ReadPixelsLog::~ReadPixelsLog() {
  delete openLog;
  openLog = nullptr;
}

// Valid only while this log lives, since openLog is null otherwise.
const std::vector<PixelRead>& ReadPixelsLog::reads() const { return *openLog; }

void PrintTo(const PixelRead& read, std::ostream* out) {
  *out << read.width << "x" << read.height << " format 0x" << std::hex << read.format
       << " type 0x" << read.type << std::dec;
}

}  // namespace temvo::test

extern "C" __attribute__((visibility("default"))) void glReadPixels(
    GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
  if (temvo::test::openLog) temvo::test::openLog->push_back({width, height, format, type});
  temvo::test::glReadPixelsOfTheGL()(x, y, width, height, format, type, pixels);
}
