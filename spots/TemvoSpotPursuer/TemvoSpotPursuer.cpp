// Tracking overlay: shows the input and draws, in a hue-shiftable pink, a box, a crosshair and a
// label for each region brighter (or, inverted, darker) than a threshold, optionally an inset
// rectangle per region and lines between regions that lie close together.
#include <cmath>
#include <string>
#include <vector>

#include "Blob.h"
#include "BlobDetector.h"
#include "DetectionGrid.h"
#include "FFGLPlugin.h"
#include "FFGLScreenQuad.h"
#include "FFGLShader.h"
#include "Overlay.h"
#include "Shaders.h"
#include "SharedShaders.h"
#include "ffglex.h"

namespace {

// The overlay's pink before "Hue Shift".
constexpr OverlayColour kBaseColour{1.0f, 0.078f, 0.576f};

bool isOn(float value) { return value >= 0.5f; }

}  // namespace

class TemvoSpotPursuer : public CFFGLPlugin {
 public:
  TemvoSpotPursuer() : CFFGLPlugin("TemvoSpotPursuer", InitGLLog::Terse) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!BeginInitGL({{passthroughShader, glsl::scaledQuadVertexShader,
                       glsl::passthroughFragmentShader},
                      overlay.program()},
                     quad)) {
      return FailInitGL();
    }
    grid.InitGL();
    overlay.InitGL();
    return EndInitGL(viewPort);
  }

  FFResult DeInitGL() override {
    passthroughShader.FreeGLResources();
    quad.Release();
    grid.DeInitGL();
    overlay.DeInitGL();
    return FF_SUCCESS;
  }

  FFResult ProcessOpenGL(ProcessOpenGLStruct* pGL) override {
    // 1. Input check.
    const std::optional<FFGLTextureStruct> input = GetInputTexture(pGL);
    if (!input) return FF_FAIL;

    // 2. Read the input back to the detection grid (nothing for an input without pixels).
    grid.readBackInputGrid(*input);

    // 3. Draw into the host's framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, pGL->HostFBO);

    // 4. This frame's blobs, largest first.
    detector.detectBlobs(grid.gridPixels(), grid.gridCols(), grid.gridRows(), threshold, invert,
                         minSize, maxBlobs, blobs);

    // 5. The input, drawn without blending.
    glDisable(GL_BLEND);
    {
      ffglex::ScopedShaderBinding shaderBinding(passthroughShader.GetGLID());
      ffglex::ScopedSamplerActivation activateSampler(0);
      ffglex::Scoped2DTextureBinding textureBinding(input->Handle);
      const MaxUVs maxUV = GetMaxUV(*input);
      passthroughShader.Set("InputTexture", 0);
      passthroughShader.Set("MaxUV", maxUV.u, maxUV.v);
      quad.Draw();
    }

    // 6. Figures blend over the input; alpha blends as "over", so an opaque input stays opaque.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    {
      // 7. The overlay program, its vertex array and `Color`, once for every figure.
      ffglex::ScopedShaderBinding overlayBinding(overlay.programName());
      ffglex::ScopedVAOBinding vaoBinding(overlay.vertexArray());
      overlay.beginFigures();

      // 8. The overlay colour.
      OverlayColour colour = kBaseColour;
      hueShiftRgb(colour.r, colour.g, colour.b, hueShift);

      // 9. The figures.
      if (!blobs.empty()) {
        if (isOn(showBlobs)) drawBlobs(colour);
        if (isOn(showNetwork)) drawNetwork(colour);
      }
      overlay.endFigures();
    }

    // 10. The host's blend state again.
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
    return FF_SUCCESS;
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }
  FFResult SetTextParameter(unsigned int id, const char* value) override {
    return parameters.setText(*this, id, value);
  }
  const char* GetTextParameter(unsigned int id) override { return parameters.getText(*this, id); }

 private:
  // 9a. Box, crosshair and label of every blob, largest first; then the inset rectangles.
  void drawBlobs(const OverlayColour& colour) {
    // "Box Style" is stored raw and rounded here.
    const int style = OptionIndex(boxStyle);
    const LabelStyle label{customText, textSize * 0.016f + 0.004f, isOn(textBackground), colour};
    for (const Blob& blob : blobs) {
      overlay.setColor(colour.r, colour.g, colour.b, 1.0f);
      overlay.drawBlobBox(blob, style);
      overlay.drawCrosshair(blob.cx, blob.cy);
      if (isOn(showLabels)) overlay.drawBlobLabel(blob, label);
    }
    if (isOn(showContours)) {
      overlay.setColor(colour.r, colour.g, colour.b, 0.6f);
      for (const Blob& blob : blobs) overlay.drawInsetRect(blob);
    }
  }

  // 9b. A line between every two blobs at most 1.0 apart, fading with the distance.
  void drawNetwork(const OverlayColour& colour) {
    const size_t n = blobs.size();
    for (size_t i = 0; i + 1 < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        const float dx = blobs[j].cx - blobs[i].cx;
        const float dy = blobs[j].cy - blobs[i].cy;
        const float d = std::sqrt(dy * dy + dx * dx);
        if (d > 1.0f) continue;
        overlay.setColor(colour.r, colour.g, colour.b, (1.0f - d) * (1.0f - d));
        overlay.drawLine(blobs[i].cx, blobs[i].cy, blobs[j].cx, blobs[j].cy);
      }
    }
  }

  FFGLShader passthroughShader;
  FFGLScreenQuad quad;
  Overlay overlay;
  DetectionGrid grid;
  BlobDetector detector;
  std::vector<Blob> blobs;

  float threshold, invert, minSize, maxBlobs, boxStyle, showBlobs, showNetwork, showLabels,
      showContours, hueShift, textSize, textBackground;
  std::string customText;
  inline static const ParameterTable<TemvoSpotPursuer> parameters{
      // ID  name             type      default  member
      {0, "Threshold",        standard, 0.4f, &TemvoSpotPursuer::threshold},
      {1, "Invert",           boolean,  0.0f, &TemvoSpotPursuer::invert},
      {2, "Min Size",         standard, 0.1f, &TemvoSpotPursuer::minSize},
      {3, "Max Blobs",        standard, 0.5f, &TemvoSpotPursuer::maxBlobs},
      {4, "Box Style",        rawOption({"Rectangle", "Corners", "Brackets", "Dashed"}), 1.0f,
       &TemvoSpotPursuer::boxStyle},
      {5, "Show Blobs",       boolean,  1.0f, &TemvoSpotPursuer::showBlobs},
      {6, "Show Network",     boolean,  0.0f, &TemvoSpotPursuer::showNetwork},
      {7, "Show Labels",      boolean,  1.0f, &TemvoSpotPursuer::showLabels},
      {8, "Show Contours",    boolean,  0.0f, &TemvoSpotPursuer::showContours},
      {9, "Hue Shift",        standard, 0.0f, &TemvoSpotPursuer::hueShift},
      {10, "Text Size",       standard, 0.5f, &TemvoSpotPursuer::textSize},
      {11, "Custom Text",     text,           &TemvoSpotPursuer::customText},
      {12, "Text Background", boolean,  1.0f, &TemvoSpotPursuer::textBackground},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotPursuer>, "TZ25", "Temvo SpotPursuer", 2,
                                  1, 1, 0, FF_EFFECT,
                                  "Blob/motion tracking with overlay visualization",
                                  "Kestrelmoor Studios");
