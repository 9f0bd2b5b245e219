// TemvoLetra: redraws the input as a grid of text-like characters whose density follows the
// brightness of each cell, in the cell's colour or a terminal colour, with optional scanlines.

#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoLetra : public SinglePassEffect<TemvoLetra> {
 public:
  TemvoLetra() : SinglePassEffect("TemvoLetra", InitGLLog::Terse, glsl::letraFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float gridSize, colorMode, customHue, contrast, brightness, charSet, bgDim, edgeDetect, scanlines,
      blend;

 public:
  // One pass with these uniforms into the host framebuffer, at the host's viewport.
  inline static const ParameterTable<TemvoLetra> parameters{
      // ID  name       type      default  member                  uniform
      {0, "Grid Size",   standard, 0.3f, &TemvoLetra::gridSize,   uniform("GridSize", 28.0f, 4.0f)},
      {1, "Color Mode",  option({"Colored", "Green", "Amber", "White", "Custom"}), 0.0f,
       &TemvoLetra::colorMode, intUniform("ColorMode")},
      {2, "Custom Hue",  standard, 0.3f, &TemvoLetra::customHue,  uniform("CustomHue")},
      {3, "Contrast",    standard, 0.3f, &TemvoLetra::contrast,   uniform("Contrast")},
      {4, "Brightness",  standard, 0.5f, &TemvoLetra::brightness, uniform("Brightness")},
      {5, "Char Set",    option({"Standard", "Blocks", "Dots", "Minimal"}), 0.0f,
       &TemvoLetra::charSet, intUniform("CharSet")},
      {6, "BG Dim",      standard, 0.1f, &TemvoLetra::bgDim,      uniform("BgDim")},
      {7, "Edge Detect", standard, 0.3f, &TemvoLetra::edgeDetect, uniform("EdgeDetect")},
      {8, "Scanlines",   standard, 0.2f, &TemvoLetra::scanlines,  uniform("Scanlines")},
      {9, "Blend",       standard, 1.0f, &TemvoLetra::blend,      uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoLetra>, "TZ21", "Temvo Letra", 2, 1, 1, 0,
                                  FF_EFFECT, "ASCII art video effect with character grid rendering",
                                  "Kestrelmoor Studios");
