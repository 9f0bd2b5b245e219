// TemvoVdu: the input on a curved cathode-ray monitor, with barrel distortion, colour split
// toward the edges, bloom, scanlines, a phosphor stripe mask, static, flicker and dark corners.

#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoVdu : public SinglePassEffect<TemvoVdu> {
 public:
  TemvoVdu() : SinglePassEffect("TemvoVdu", InitGLLog::Terse, glsl::vduFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float curvature, scanlines, scanWidth, phosphorMask, bloom, brightness, contrast, staticNoise,
      flicker, cornerDark, rgbSplit, blend;

 public:
  // One pass with these uniforms into the host framebuffer, at the host's viewport; a stage is
  // skipped while its strength is 0.01 or less.
  inline static const ParameterTable<TemvoVdu> parameters{
      // ID  name         type      default  member                  uniform
      {0, "Curvature",     standard, 0.3f,  &TemvoVdu::curvature,    uniform("Curvature")},
      {1, "Scanlines",     standard, 0.4f,  &TemvoVdu::scanlines,    uniform("ScanlineIntensity")},
      {2, "Scan Width",    standard, 0.5f,  &TemvoVdu::scanWidth,    uniform("ScanlineWidth", 1.5f, 0.5f)},
      {3, "Phosphor Mask", standard, 0.3f,  &TemvoVdu::phosphorMask, uniform("PhosphorMask")},
      {4, "Bloom",         standard, 0.2f,  &TemvoVdu::bloom,        uniform("Bloom")},
      {5, "Brightness",    standard, 0.5f,  &TemvoVdu::brightness,   uniform("Brightness")},
      {6, "Contrast",      standard, 0.3f,  &TemvoVdu::contrast,     uniform("Contrast")},
      {7, "Static",        standard, 0.15f, &TemvoVdu::staticNoise,  uniform("StaticNoise")},
      {8, "Flicker",       standard, 0.2f,  &TemvoVdu::flicker,      uniform("FlickerAmount")},
      {9, "Corner Dark",   standard, 0.3f,  &TemvoVdu::cornerDark,   uniform("CornerDark")},
      {10, "RGB Split",    standard, 0.3f,  &TemvoVdu::rgbSplit,     uniform("RGBSplit")},
      {11, "Blend",        standard, 1.0f,  &TemvoVdu::blend,        uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoVdu>, "TZ24", "Temvo Vdu", 2, 1, 1, 0,
                                  FF_EFFECT,
                                  "CRT monitor simulation — barrel distortion, phosphor mask, scanlines, bloom",
                                  "Kestrelmoor Studios");
