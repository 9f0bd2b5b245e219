/*
 * Creates and owns a headless OpenGL 4.1 core context on Mesa's surfaceless EGL platform, then
 * loads the GL entry points with GLEW. The constructor runs display, API binding, context creation
 * and make-current in that order, throwing through fail at the first step that fails; the
 * destructor undoes them in reverse order.
 */
#include "host/GlContext.h"

#include <GL/glew.h>
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

namespace temvo::host {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("GL context: " + what);
}

std::string glText(GLenum name) {
  const GLubyte* text = glGetString(name);
  // Falls back to "?" when glGetString yields null, so description never builds a string from a
  // null pointer.
  return text ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

GlContext::GlContext(bool forwardCompatible) : forwardCompatible_(forwardCompatible) {
  // The platform-display call is an EGL extension, so it is looked up at run time rather than
  // linked.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) fail("eglGetPlatformDisplayEXT is missing");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) fail("no surfaceless Mesa display");
  if (!eglInitialize(display, nullptr, nullptr)) fail("eglInitialize failed");
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_API)) fail("eglBindAPI(EGL_OPENGL_API) failed");

  const EGLint attributes[] = {
      EGL_CONTEXT_MAJOR_VERSION, 4,
      EGL_CONTEXT_MINOR_VERSION, 1,
      EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
      EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE, forwardCompatible ? EGL_TRUE : EGL_FALSE,
      EGL_NONE};
  // EGL_NO_CONFIG_KHR creates the context without a frame-buffer config, which suits a context
  // that never gets a surface.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) fail("eglCreateContext failed for OpenGL 4.1 core");
  context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) fail("eglMakeCurrent failed");

  // Debian's GLEW is built for GLX: under EGL it reports "no GLX display" (4) after it has
  // loaded every entry point, which is success for us when the core entry points are there.
  glewExperimental = GL_TRUE;
  const GLenum glew = glewInit();
  // Four core-only functions stand as proof that loading worked, since the return code alone is
  // not decisive here.
  const bool loaded = glGenVertexArrays && glCreateShader && glGenFramebuffers && glBlendEquationSeparate;
  if ((glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) || !loaded) {
    fail("glewInit returned " + std::to_string(glew) + " without the core entry points");
  }
  // Drains the errors left by loading, so the first check made after construction sees only its
  // own errors.
  while (glGetError() != GL_NO_ERROR) {
  }
}

GlContext::~GlContext() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  if (display_) eglTerminate(display_);
}

std::string GlContext::description() const {
  GLint flags = 0;
  glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
  // Read back from the live context, so it reports the flag the driver granted, not the one
  // requested.
  const bool fc = (flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT) != 0;
  return glText(GL_VERSION) + " | " + glText(GL_RENDERER) + (fc ? " | forward-compatible" : "");
}

}  // namespace temvo::host
