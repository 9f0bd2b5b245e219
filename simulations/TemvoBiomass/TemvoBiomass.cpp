// TemvoBiomass: grows one of five simulations on the graphics card (Gray-Scott reaction-diffusion,
// a slime-mould trail model, a smooth cellular automaton, competitive Voronoi growth, swirling
// fluid tendrils) and paints it into the host's framebuffer. The state lives in two 512 x 512
// half-float textures; each frame advances it by 1 to 8 steps and draws the newest state once,
// coloured, folded by a symmetry mode and mixed with the input. The starting state is computed
// on the processor from a seed.
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "FFGLPlugin.h"
#include "Shaders.h"
#include "SharedShaders.h"
#include "StateTargets.h"

namespace {

// Steps per frame: 1 + floor(7 x "Sim Speed") over the host's range, kept to 1..8 for any value.
int simulationSteps(float simSpeed) {
  const float steps = 1.0f - std::trunc(simSpeed * -7.0f);
  if (!(steps >= 1.0f)) return 1;
  return steps > 8.0f ? 8 : static_cast<int>(steps);
}

float distance(float x0, float y0, float x1, float y1) {
  return std::sqrt((x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1));
}

}  // namespace

class TemvoBiomass : public CFFGLPlugin {
 public:
  TemvoBiomass() : CFFGLPlugin("TemvoBiomass", InitGLLog::Silent) {
    RegisterInputsAndParameters(parameters);
    SetTimeSupported(true);
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({{simulationShader, glsl::quadVertexShader, glsl::biomassSimulationFragmentShader},
                      {displayShader, glsl::quadVertexShader, glsl::biomassDisplayFragmentShader}},
                     quad) ||
        !state.create(kSimSize, kSimSize, GL_RGBA16F, GL_REPEAT)) {
      return FailInitGL();
    }
    seedState();
    return EndInitGL(viewPort);
  }

  FFResult DeInitGL() override {
    state.release();
    simulationShader.FreeGLResources();
    displayShader.FreeGLResources();
    quad.Release();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input and state.
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input || !state.exist()) return FF_FAIL;
    // 2. The clock, sent unwrapped.
    const float time = AdvanceUnwrappedClock(elapsedSeconds);
    // 3.-4. Reseeding on "Reset" or a new "Noise Seed".
    if (reset > 0.5f) {
      seedState();
      reset = 0.0f;
    }
    if (std::fabs(noiseSeed - lastNoiseSeed) > 0.001f) seedState();
    // 5.-8. The simulation steps at the state's size; the host's viewport and framebuffer after.
    const int simulationMode = OptionIndex(mode);
    const MaxUVs maxUV = GetMaxUV(*input);
    {
      ffglex::ScopedFramebufferState hostState;
      glViewport(0, 0, state.width, state.height);
      runSimulation(*input, simulationMode, maxUV, time);
    }
    // 9.-11. The newest state, coloured, into the host framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);
    drawDisplay(*input, simulationMode, maxUV, time);
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  static constexpr int kSimSize = 512;
  static constexpr int kSimulationPass = 0, kDisplayPass = 1;

  // n steps of the simulation shader, each from the state the previous one wrote.
  void runSimulation(const FFGLTextureStruct& input, int simulationMode, MaxUVs maxUV, float time) {
    ffglex::ScopedShaderBinding binding(simulationShader.GetGLID());
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    simulationShader.Set("StateTex", 0);
    simulationShader.Set("InputTex", 1);
    simulationShader.Set("TexelSize", 1.0f / static_cast<float>(state.width),
                         1.0f / static_cast<float>(state.height));
    simulationShader.Set("Mode", simulationMode);
    simulationShader.Set("Dt", 1.0f);
    simulationShader.Set("InputMaxUV", maxUV.u, maxUV.v);
    parameters.upload(*this, simulationShader, kSimulationPass);
    const int steps = simulationSteps(simSpeed);
    for (int i = 0; i < steps; ++i) {
      state.step([&] {
        simulationShader.Set("Time", time + static_cast<float>(i) * 0.01f);
        quad.Draw();
      });
    }
  }

  // The newest state, read with linear filtering for this draw only, coloured over the input.
  void drawDisplay(const FFGLTextureStruct& input, int simulationMode, MaxUVs maxUV, float time) {
    ffglex::ScopedShaderBinding binding(displayShader.GetGLID());
    ffglex::ScopedTextureOnUnit stateBinding(0, state.newest());
    ffglex::ScopedTextureOnUnit inputBinding(1, input.Handle);
    setStateFilter(GL_LINEAR);
    displayShader.Set("SimTex", 0);
    displayShader.Set("InputTex", 1);
    displayShader.Set("InputMaxUV", maxUV.u, maxUV.v);
    displayShader.Set("Mode", simulationMode);
    displayShader.Set("Time", time);
    parameters.upload(*this, displayShader, kDisplayPass);
    quad.Draw();
    setStateFilter(GL_NEAREST);
  }

  // Filtering of the state texture bound on unit 0.
  static void setStateFilter(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }

  // The starting state of the current mode from "Noise Seed", into both state textures, one row
  // at a time from the bottom. The generator is the instance's own, seeded anew each time, so the
  // same mode and seed always give the same pattern.
  void seedState() {
    if (state.width == 0 || state.height == 0) return;
    const uint32_t seed = static_cast<uint32_t>(TruncatedInt(noiseSeed * 65535.0f)) + 42u;
    random.seed(seed);
    auto thousandth = [&] { return static_cast<float>(random() % 1000) / 1000.0f; };
    auto tenThousandth = [&] { return static_cast<float>(random() % 10000) / 10000.0f; };
    // Gray-Scott's five spots of chemical B.
    float spots[5][2];
    for (uint32_t k = 0; k < 5; ++k) {
      spots[k][0] = static_cast<float>((seed * 7u + 131u * k) % 1000u) / 1000.0f;
      spots[k][1] = static_cast<float>((seed * 13u + 97u * k) % 1000u) / 1000.0f;
    }
    const int m = OptionIndex(mode);
    for (int y = 0; y < state.height; ++y) {
      const float fy = static_cast<float>(y) / static_cast<float>(state.height);
      for (int x = 0; x < state.width; ++x) {
        const float fx = static_cast<float>(x) / static_cast<float>(state.width);
        const float d = distance(fx, fy, 0.5f, 0.5f);
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        if (m == 0) {
          r = 1.0f;
          if (d < 0.15f) g = thousandth();
          for (const auto& spot : spots) {
            if (distance(fx, fy, spot[0], spot[1]) < 0.08f) g = thousandth();
          }
        } else if (m == 1) {
          g = tenThousandth() > 0.95f ? 0.8f : 0.0f;
        } else if (m == 2) {
          r = g = tenThousandth() > 0.6f ? 1.0f : 0.0f;
        } else if (m == 3) {
          if (tenThousandth() > 0.997f) {
            r = thousandth();
            g = thousandth();
            b = 1.0f;
          }
        } else {
          b = d < 0.1f ? 0.5f : 0.0f;
        }
        float* texel = &seedRow[static_cast<size_t>(x) * 4];
        texel[0] = r;
        texel[1] = g;
        texel[2] = b;
        texel[3] = a;
      }
      state.upload(y, 1, seedRow.data());
    }
    lastNoiseSeed = noiseSeed;
    state.currentState = 0;
  }

  FFGLShader simulationShader;
  FFGLShader displayShader;
  FFGLScreenQuad quad;
  StateTargets state;
  float mode, simSpeed, feedRate, killRate, diffusionA, diffusionB, noiseSeed, colorMode;
  float colorARed, colorAGreen, colorABlue, colorBRed, colorBGreen, colorBBlue;
  float scale, inputInject, symmetry, reset, blend;
  double elapsedSeconds = 0.0;
  float lastNoiseSeed = -1.0f;
  std::minstd_rand random;
  std::array<float, kSimSize * 4> seedRow{};

 public:
  inline static const ParameterTable<TemvoBiomass> parameters{
      // ID  name           type      default  member                      uniform                                    group
      {0, "Mode",           rawOption({"Gray-Scott RD", "Slime Mold", "Cellular Automata", "Voronoi Growth",
                                       "Fluid Tendrils"}),
       0.0f, &TemvoBiomass::mode, {}, "Simulation"},
      {1, "Sim Speed",      standard, 0.25f, &TemvoBiomass::simSpeed,    {},                                        "Simulation"},
      {2, "Feed Rate",      standard, 0.4f,  &TemvoBiomass::feedRate,    uniform("FeedRate", 0.06f, 0.02f),        "Simulation"},
      {3, "Kill Rate",      standard, 0.35f, &TemvoBiomass::killRate,    uniform("KillRate", 0.02f, 0.05f),        "Simulation"},
      {4, "Diffusion A",    standard, 0.6f,  &TemvoBiomass::diffusionA,  uniform("DiffA", 0.9f, 0.1f),             "Simulation"},
      {5, "Diffusion B",    standard, 0.3f,  &TemvoBiomass::diffusionB,  uniform("DiffB", 0.45f, 0.05f),           "Simulation"},
      {6, "Noise Seed",     standard, 0.0f,  &TemvoBiomass::noiseSeed,   {},                                        "Simulation"},
      {7, "Color Mode",     rawOption({"Chemical", "Velocity", "Thermal", "Bioluminescent", "Monochrome"}),
       0.0f, &TemvoBiomass::colorMode, intUniform("ColorMode").inPass(kDisplayPass), "Color"},
      {8, "Color A Red",    red,      0.0f,  &TemvoBiomass::colorARed,   vectorUniform("ColorA", 3).inPass(kDisplayPass), "Color"},
      {9, "Color A Green",  green,    0.2f,  &TemvoBiomass::colorAGreen, {},                                        "Color"},
      {10, "Color A Blue",  blue,     0.4f,  &TemvoBiomass::colorABlue,  {},                                        "Color"},
      {11, "Color B Red",   red,      0.9f,  &TemvoBiomass::colorBRed,   vectorUniform("ColorB", 3).inPass(kDisplayPass), "Color"},
      {12, "Color B Green", green,    0.6f,  &TemvoBiomass::colorBGreen, {},                                        "Color"},
      {13, "Color B Blue",  blue,     0.1f,  &TemvoBiomass::colorBBlue,  {},                                        "Color"},
      // Stored and reported; it changes nothing.
      {14, "Scale",         standard, 0.5f,  &TemvoBiomass::scale,       {},                                        "Output"},
      {15, "Input Inject",  standard, 0.0f,  &TemvoBiomass::inputInject, uniform("InputInject"),                    "Output"},
      {16, "Symmetry",      rawOption({"None", "Bilateral", "Quad", "Radial-6", "Radial-8"}),
       0.0f, &TemvoBiomass::symmetry, intUniform("Symmetry").inPass(kDisplayPass), "Output"},
      {17, "Reset",         event,    0.0f,  &TemvoBiomass::reset,       {},                                        "Simulation"},
      {18, "Blend",         standard, 0.0f,  &TemvoBiomass::blend,       uniform("Blend").inPass(kDisplayPass),    "Output"},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoBiomass>, "TZ04", "Temvo Biomass", 2, 1, 1, 0,
                                  FF_EFFECT,
                                  "Organic biological simulation: reaction-diffusion, slime mold, "
                                  "cellular automata, Voronoi growth, fluid tendrils",
                                  "Kestrelmoor Studios");
