// TemvoInkpaths: animated line patterns over the input (flow-field streamlines, a sacred-geometry
// figure, circuit traces, a constellation, Lissajous curves or a perspective grid), optionally
// turned, folded by a symmetry and bent by the input's brightness, with a glow; the input's alpha
// is kept.

#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoInkpaths : public SinglePassEffect<TemvoInkpaths> {
 public:
  // Logs from the constructor, once for every object made, and nothing from InitGL.
  TemvoInkpaths()
      : SinglePassEffect("TemvoInkpaths", InitGLLog::Silent, glsl::inkpathsFragmentShader) {
    RegisterInputsAndParameters(parameters);
    LogToHost("Created Temvo Inkpaths v1.0");
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

  // The frame of a single pass, but the clock stands still while the input has no texture,
  // Time goes to the shader unwrapped and Resolution is the content size, not the allocated one.
  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;
    const float time = input->Handle != 0 ? AdvanceUnwrappedClock(elapsedSeconds)
                                          : static_cast<float>(elapsedSeconds);
    InputPass pass(shader, *pGL, *input, time, Resolution::Content);
    parameters.upload(*this, shader);
    quad.Draw();
    return FF_SUCCESS;
  }

 private:
  float lineMode, lineThickness, lineRed, lineGreen, lineBlue, density, speed, scale, complexity,
      glow, rotation, symmetry, reactToInput, backgroundDim, alpha;

 public:
  // Both option lists are stored as the host sends them and reach the shader as element indices.
  inline static const ParameterTable<TemvoInkpaths> parameters{
      // ID  name            type      default  member                        uniform
      {0, "Line Mode",        rawOption({"Flow Field", "Sacred Geometry", "Circuit Board", "Constellation",
                                         "Lissajous", "Wireframe Grid"}), 0.0f,
       &TemvoInkpaths::lineMode, intUniform("LineMode")},
      {1, "Line Thickness",   standard, 0.3f, &TemvoInkpaths::lineThickness, uniform("LineThickness")},
      {2, "Line Color",       red,      1.0f, &TemvoInkpaths::lineRed,       vectorUniform("LineColor", 3)},
      {3, "Line Color_Green", green,    1.0f, &TemvoInkpaths::lineGreen},
      {4, "Line Color_Blue",  blue,     1.0f, &TemvoInkpaths::lineBlue},
      {5, "Density",          standard, 0.4f, &TemvoInkpaths::density,       uniform("Density")},
      {6, "Speed",            standard, 0.3f, &TemvoInkpaths::speed,         uniform("Speed")},
      {7, "Scale",            standard, 0.5f, &TemvoInkpaths::scale,         uniform("Scale")},
      {8, "Complexity",       standard, 0.5f, &TemvoInkpaths::complexity,    uniform("Complexity")},
      {9, "Glow",             standard, 0.3f, &TemvoInkpaths::glow,          uniform("GlowAmount")},
      {10, "Rotation",        standard, 0.0f, &TemvoInkpaths::rotation,      uniform("Rotation")},
      {11, "Symmetry",        rawOption({"None", "Bilateral", "Quad", "6-fold", "8-fold"}), 0.0f,
       &TemvoInkpaths::symmetry, intUniform("Symmetry")},
      {12, "React To Input",  standard, 0.0f, &TemvoInkpaths::reactToInput,  uniform("ReactToInput")},
      {13, "Background Dim",  standard, 0.0f, &TemvoInkpaths::backgroundDim, uniform("BackgroundDim")},
      {14, "Alpha",           standard, 1.0f, &TemvoInkpaths::alpha,         uniform("Alpha")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoInkpaths>, "TZ05", "Temvo Inkpaths", 2, 1, 1,
                                  0, FF_EFFECT,
                                  "Geometric line patterns and flow fields for Halvane VORNE4 front scrim",
                                  "Kestrelmoor Studios");
