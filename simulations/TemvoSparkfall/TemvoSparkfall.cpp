// TemvoSparkfall: 1024 particles simulated on the graphics card and drawn over the input with
// fading trails. The particles live in two 32 x 32 float textures (position in red and green,
// velocity in blue and alpha). Each frame runs one simulation pass over them, one render pass
// into the host's framebuffer in which every pixel gathers a soft splat from all particles and
// adds the trail, and copies the finished output into the trail buffer for the next frame.
#include <array>
#include <cmath>
#include <cstdint>

#include "FFGLFBO.h"
#include "FFGLPlugin.h"
#include "Shaders.h"
#include "SharedShaders.h"
#include "StateTargets.h"

namespace {

// The fractional part, in [0, 1) also for negative values.
float frac(float x) {
  const float f = std::fmod(x, 1.0f);
  return f < 0.0f ? f + 1.0f : f;
}

}  // namespace

class TemvoSparkfall : public CFFGLPlugin {
 public:
  TemvoSparkfall() : CFFGLPlugin("TemvoSparkfall", InitGLLog::Verbose) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({{simulationShader, glsl::quadVertexShader, glsl::sparkfallSimulationFragmentShader,
                       "simulation shader"},
                      {renderShader, glsl::quadVertexShader, glsl::sparkfallRenderFragmentShader,
                       "render shader"}},
                     quad)) {
      return FailInitGL();
    }
    if (!state.create(kStateSize, kStateSize, GL_RGBA32F, GL_CLAMP_TO_EDGE)) {
      LogToHost("TemvoSparkfall: State FBO incomplete");
      return FailInitGL("FAILED to init state FBOs!");
    }
    uploadStartingState();
    return EndInitGL(viewPort);
  }

  FFResult DeInitGL() override {
    state.release();
    releaseTrail();
    simulationShader.FreeGLResources();
    renderShader.FreeGLResources();
    quad.Release();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input and state.
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input || !state.exist()) return FF_FAIL;
    // 2. The trail buffer at the input's allocated size, empty when it is new.
    if (!ensureTrail(input->HardwareWidth, input->HardwareHeight)) return FF_FAIL;
    // 3.-4. The clock and the step.
    const float time = AdvanceClock(elapsedSeconds);
    const float deltaTime = firstFrame ? 0.016f : static_cast<float>(1.0 / 60.0);
    firstFrame = false;
    // 5.-6.
    const MaxUVs maxUV = GetMaxUV(*input);
    const bool reset = resetRequested;
    resetRequested = false;
    // 7.-8. The simulation pass over the 32 x 32 particles.
    {
      ffglex::ScopedFramebufferState hostState;
      glViewport(0, 0, kStateSize, kStateSize);
      simulate(*input, maxUV, time, deltaTime, reset);
    }
    // 9.-10. The render pass into the host framebuffer at the host's viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    render(*input, maxUV, time);
    // 11. This output is the next frame's trail.
    copyOutputToTrail(pGL->HostFBO);
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    const FFResult result = parameters.set(*this, id, value);
    if (result == FF_SUCCESS && id == kResetID && value > 0.5f) resetRequested = true;
    return result;
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  static constexpr int kStateSize = 32;
  static constexpr unsigned int kResetID = 16;
  static constexpr int kSimulationPass = 0, kRenderPass = 1;

  // Scattered positions at rest; the first frame's reset replaces them.
  void uploadStartingState() {
    std::array<float, kStateSize * kStateSize * 4> particles{};
    for (int r = 0; r < kStateSize; ++r) {
      for (int c = 0; c < kStateSize; ++c) {
        float* texel = &particles[static_cast<size_t>(r * kStateSize + c) * 4];
        texel[0] = frac(std::sin(static_cast<float>(311 * r + 127 * c) * 0.01f) * 43758.5453f);
        texel[1] = frac(std::sin(static_cast<float>(173 * r + 269 * c) * 0.01f) * 43758.5453f);
      }
    }
    state.upload(0, kStateSize, particles.data());
    state.currentState = 0;
  }

  bool ensureTrail(uint32_t width, uint32_t height) {
    if (trailReady && width == trailWidth && height == trailHeight) return true;
    releaseTrail();
    if (!trailFbo.Create(static_cast<int>(width), static_cast<int>(height), GL_RGBA8)) return false;
    trailWidth = width;
    trailHeight = height;
    trailReady = true;
    ffglex::ScopedFramebufferState keepFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, trailFbo.GetGLID());
    const GLfloat transparentBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 0, transparentBlack);
    return true;
  }

  void releaseTrail() {
    trailFbo.Release();
    trailReady = false;
    trailWidth = trailHeight = 0;
  }

  void simulate(const FFGLTextureStruct& input, MaxUVs maxUV, float time, float deltaTime, bool reset) {
    ffglex::ScopedShaderBinding binding(simulationShader.GetGLID());
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    simulationShader.Set("StateTexture", 0);
    simulationShader.Set("InputTexture", 1);
    simulationShader.Set("InputMaxUV", maxUV.u, maxUV.v);
    simulationShader.Set("Time", time);
    simulationShader.Set("DeltaTime", deltaTime);
    simulationShader.Set("Reset", reset ? 1 : 0);
    parameters.upload(*this, simulationShader, kSimulationPass);
    state.step([&] { quad.Draw(); });
  }

  void render(const FFGLTextureStruct& input, MaxUVs maxUV, float time) {
    ffglex::ScopedShaderBinding binding(renderShader.GetGLID());
    ffglex::ScopedTextureOnUnit stateBinding(0, state.newest());
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    ffglex::ScopedTextureOnUnit trailBinding(2, trailFbo.GetTextureInfo().Handle);
    renderShader.Set("StateTexture", 0);
    renderShader.Set("InputTexture", 1);
    renderShader.Set("TrailTexture", 2);
    renderShader.Set("InputMaxUV", maxUV.u, maxUV.v);
    renderShader.Set("Resolution", static_cast<float>(trailWidth), static_cast<float>(trailHeight));
    renderShader.Set("Time", time);
    parameters.upload(*this, renderShader, kRenderPass);
    quad.Draw();
  }

  // The host's viewport, the output's extent, scaled onto the whole trail buffer, so that the
  // render pass finds the previous output at the same uv whatever the host's framebuffer size.
  void copyOutputToTrail(GLuint hostFbo) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, hostFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, trailFbo.GetGLID());
    glBlitFramebuffer(viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3], 0, 0,
                      static_cast<GLint>(trailWidth), static_cast<GLint>(trailHeight), GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, hostFbo);
  }

  FFGLShader simulationShader;
  FFGLShader renderShader;
  FFGLScreenQuad quad;
  StateTargets state;
  FFGLFBO trailFbo;
  bool trailReady = false;
  uint32_t trailWidth = 0, trailHeight = 0;
  double elapsedSeconds = 0.0;
  bool firstFrame = true;
  bool resetRequested = true;
  float mode, particleCount, speed, particleSize, life, gravity, turbulence, damping, colorMode;
  float colorR, colorG, colorB, trailLength, emitRate, blendMode, inputInfluence, reset;

 public:
  inline static const ParameterTable<TemvoSparkfall> parameters{
      // ID  name             type      default  member                           uniform
      {0, "Mode",             option({"Gravity Well", "Explosion", "Flow", "Rain", "Swarm", "Input Driven"}),
       0.0f, &TemvoSparkfall::mode, intUniform("Mode")},
      // Stored and reported; the count is always 1024.
      {1, "Particle Count",   standard, 0.5f, &TemvoSparkfall::particleCount},
      {2, "Speed",            standard, 0.5f, &TemvoSparkfall::speed,          uniform("Speed")},
      {3, "Particle Size",    standard, 0.3f, &TemvoSparkfall::particleSize,   uniform("ParticleSize", 7.0f, 1.0f).inPass(kRenderPass)},
      {4, "Life",             standard, 0.5f, &TemvoSparkfall::life,           uniform("Life")},
      {5, "Gravity",          standard, 0.5f, &TemvoSparkfall::gravity,        uniform("Gravity")},
      {6, "Turbulence",       standard, 0.3f, &TemvoSparkfall::turbulence,     uniform("Turbulence")},
      {7, "Damping",          standard, 0.3f, &TemvoSparkfall::damping,        uniform("Damping")},
      {8, "Color Mode",       option({"Velocity", "Age", "Position", "Input Sampled", "Single Color"}),
       0.0f, &TemvoSparkfall::colorMode, intUniform("ColorMode").inPass(kRenderPass)},
      {9, "Color R",          standard, 1.0f, &TemvoSparkfall::colorR,         vectorUniform("ParticleColor", 3).inPass(kRenderPass)},
      {10, "Color G",         standard, 0.7f, &TemvoSparkfall::colorG},
      {11, "Color B",         standard, 0.3f, &TemvoSparkfall::colorB},
      {12, "Trail Length",    standard, 0.5f, &TemvoSparkfall::trailLength,    uniform("TrailLength").inPass(kRenderPass)},
      {13, "Emit Rate",       standard, 0.5f, &TemvoSparkfall::emitRate,       uniform("EmitRate")},
      {14, "Blend Mode",      option({"Additive", "Screen", "Normal"}),
       0.0f, &TemvoSparkfall::blendMode, intUniform("BlendMode").inPass(kRenderPass)},
      {15, "Input Influence", standard, 0.5f, &TemvoSparkfall::inputInfluence, uniform("InputInfluence")},
      // Above 0.5 respawns every particle on the next frame.
      {16, "Reset",           event,    0.0f, &TemvoSparkfall::reset},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSparkfall>, "TZ08", "Temvo Sparkfall", 2, 1, 1, 0,
                                  FF_EFFECT, "GPU particle system with 6 modes for Halvane VORNE4",
                                  "Kestrelmoor Studios");
