// The shape of most plug-ins: an effect whose frame is one full-screen pass of its program over
// the input, into the host framebuffer at the host's viewport. It compiles `quadVertexShader` with
// the plug-in's fragment shader and initialises the quad in InitGL, releases both in DeInitGL,
// and each frame checks the input, advances the clock, binds the pass (InputPass), uploads the
// plain uniforms of the plug-in's parameter table (`Plugin::parameters`) and draws.
//
// A plug-in adds to this through the hooks: GL objects of its own (InitObjects, ReleaseObjects),
// work before the pass (PrepareFrame) and uniforms of its own before the draw (DrawPass).
#pragma once

#include "FFGLPlugin.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "SharedShaders.h"

// What the plug-in's shaders get as `Time`: the clock wrapped at 100000 s, or the clock as it is.
enum class ShaderTime { Wrapped, Unwrapped };

template <class Plugin>
class SinglePassEffect : public CFFGLPlugin {
 public:
  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({{shader, glsl::quadVertexShader, fragmentSource}}, quad) || !InitObjects())
      return FailInitGL();
    return EndInitGL(viewPort);
  }

  FFResult DeInitGL() override {
    shader.FreeGLResources();
    quad.Release();
    ReleaseObjects();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = shaderTime == ShaderTime::Wrapped ? AdvanceClock(elapsedSeconds)
                                                         : AdvanceUnwrappedClock(elapsedSeconds);
    PrepareFrame(*input, time);
    InputPass pass(shader, *pGL, *input, time);
    Plugin::parameters.upload(static_cast<const Plugin&>(*this), shader);
    DrawPass(*input, time);
    return FF_SUCCESS;
  }

 protected:
  SinglePassEffect(const char* className, InitGLLog log, const char* fragmentSource,
                   ShaderTime shaderTime = ShaderTime::Wrapped)
      : CFFGLPlugin(className, log), fragmentSource(fragmentSource), shaderTime(shaderTime) {}

  // Makes the plug-in's own size-independent GL objects; false fails InitGL.
  virtual bool InitObjects() { return true; }
  // Deletes them; harmless when repeated and before InitObjects.
  virtual void ReleaseObjects() {}
  // Work of the frame before the pass, after the clock has advanced.
  virtual void PrepareFrame(const FFGLTextureStruct& /*input*/, float /*time*/) {}
  // The pass, with the program bound and the frame's and the table's uniforms set: sets any
  // further uniforms and draws the quad.
  virtual void DrawPass(const FFGLTextureStruct& /*input*/, float /*time*/) { quad.Draw(); }

  FFGLShader shader;
  FFGLScreenQuad quad;
  double elapsedSeconds = 0.0;

 private:
  const char* fragmentSource;
  ShaderTime shaderTime;
};
