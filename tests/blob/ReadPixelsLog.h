// Counts what is read back from the graphics card: the test program defines glReadPixels itself
// (and exports it, so that plug-in libraries call it too), logs each call while a log is open and
// hands the call on to the GL.
#pragma once

#include <GL/glew.h>

#include <iosfwd>
#include <vector>

namespace temvo::test {

struct PixelRead {
  GLsizei width, height;
  GLenum format, type;
  bool operator==(const PixelRead& o) const {
    return width == o.width && height == o.height && format == o.format && type == o.type;
  }
};

void PrintTo(const PixelRead& read, std::ostream* out);

// The reads made during its lifetime.
class ReadPixelsLog {
 public:
  ReadPixelsLog();
  ~ReadPixelsLog();
  ReadPixelsLog(const ReadPixelsLog&) = delete;
  ReadPixelsLog& operator=(const ReadPixelsLog&) = delete;
  const std::vector<PixelRead>& reads() const;
};

// A read of RGBA bytes of this size.
inline PixelRead rgbaBytes(int width, int height) {
  return {width, height, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace temvo::test
