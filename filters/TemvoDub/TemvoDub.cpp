// TemvoDub: worn video-tape playback. The picture is displaced (tape warp, tracking bar, line
// jitter, head-switching band), sampled with smeared chroma and a red-blue offset, desaturated,
// and overlaid with tape noise, interlaced fields, scanlines, a vignette and a warm cast.

#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoDub : public SinglePassEffect<TemvoDub> {
 public:
  TemvoDub() : SinglePassEffect("TemvoDub", InitGLLog::Terse, glsl::dubFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float tracking, jitter, colorBleed, noise, tapeWarp, headSwitch, interlace, chromaShift,
      saturation, vignette, scanlines, blend;

 public:
  // One pass with these uniforms into the host framebuffer, at the host's viewport; a stage is
  // skipped while its strength is 0.01 or less.
  inline static const ParameterTable<TemvoDub> parameters{
      // ID  name        type      default  member                   uniform
      {0, "Tracking",     standard, 0.3f, &TemvoDub::tracking,    uniform("Tracking")},
      {1, "Jitter",       standard, 0.3f, &TemvoDub::jitter,      uniform("Jitter")},
      {2, "Color Bleed",  standard, 0.4f, &TemvoDub::colorBleed,  uniform("ColorBleed")},
      {3, "Noise",        standard, 0.3f, &TemvoDub::noise,       uniform("NoiseAmount")},
      {4, "Tape Warp",    standard, 0.2f, &TemvoDub::tapeWarp,    uniform("TapeWarp")},
      {5, "Head Switch",  standard, 0.3f, &TemvoDub::headSwitch,  uniform("HeadSwitch")},
      {6, "Interlace",    standard, 0.3f, &TemvoDub::interlace,   uniform("Interlace")},
      {7, "Chroma Shift", standard, 0.3f, &TemvoDub::chromaShift, uniform("ChromaShift")},
      {8, "Saturation",   standard, 0.7f, &TemvoDub::saturation,  uniform("Saturation")},
      {9, "Vignette",     standard, 0.3f, &TemvoDub::vignette,    uniform("Vignette")},
      {10, "Scanlines",   standard, 0.2f, &TemvoDub::scanlines,   uniform("Scanlines")},
      {11, "Blend",       standard, 1.0f, &TemvoDub::blend,       uniform("BlendAmount")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoDub>, "TZ23", "Temvo Dub", 2, 1, 1, 0,
                                  FF_EFFECT,
                                  "All-purpose VHS tape distortion — tracking, noise, color bleed, jitter",
                                  "Kestrelmoor Studios");
