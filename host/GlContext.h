// A headless OpenGL 4.1 core context on Mesa's surfaceless EGL platform: no window, no X server.
#pragma once

#include <string>

namespace temvo::host {

class GlContext {
 public:
  // Creates the context, makes it current and loads the GL entry points; throws
  // std::runtime_error when any step fails.
  explicit GlContext(bool forwardCompatible = false);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool forwardCompatible() const { return forwardCompatible_; }
  // "4.5 (Core Profile) Mesa ... | llvmpipe ... | forward-compatible"
  std::string description() const;

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  bool forwardCompatible_;
};

}  // namespace temvo::host
