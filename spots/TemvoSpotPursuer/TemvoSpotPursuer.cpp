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

enum ParamID : unsigned int {
  PID_THRESHOLD,
  PID_INVERT,
  PID_MIN_SIZE,
  PID_MAX_BLOBS,
  PID_BOX_STYLE,
  PID_SHOW_BLOBS,
  PID_SHOW_NETWORK,
  PID_SHOW_LABELS,
  PID_SHOW_CONTOURS,
  PID_HUE_SHIFT,
  PID_TEXT_SIZE,
  PID_CUSTOM_TEXT,
  PID_TEXT_BACKGROUND,
};

// The overlay's pink before "Hue Shift".
constexpr OverlayColour kBaseColour{1.0f, 0.078f, 0.576f};

bool isOn(float value) { return value >= 0.5f; }

}  // namespace

class TemvoSpotPursuer : public CFFGLPlugin {
 public:
  TemvoSpotPursuer() {
    SetMinInputs(1);
    SetMaxInputs(1);
    SetParamInfo(PID_THRESHOLD, "Threshold", FF_TYPE_STANDARD, GetFloatParameter(PID_THRESHOLD));
    SetParamInfo(PID_INVERT, "Invert", FF_TYPE_BOOLEAN, GetFloatParameter(PID_INVERT));
    SetParamInfo(PID_MIN_SIZE, "Min Size", FF_TYPE_STANDARD, GetFloatParameter(PID_MIN_SIZE));
    SetParamInfo(PID_MAX_BLOBS, "Max Blobs", FF_TYPE_STANDARD, GetFloatParameter(PID_MAX_BLOBS));
    SetOptionParamInfo(PID_BOX_STYLE, "Box Style", 4, 1.0f);
    SetParamElementInfo(PID_BOX_STYLE, 0, "Rectangle", 0.0f);
    SetParamElementInfo(PID_BOX_STYLE, 1, "Corners", 1.0f);
    SetParamElementInfo(PID_BOX_STYLE, 2, "Brackets", 2.0f);
    SetParamElementInfo(PID_BOX_STYLE, 3, "Dashed", 3.0f);
    SetParamInfo(PID_SHOW_BLOBS, "Show Blobs", FF_TYPE_BOOLEAN, GetFloatParameter(PID_SHOW_BLOBS));
    SetParamInfo(PID_SHOW_NETWORK, "Show Network", FF_TYPE_BOOLEAN,
                 GetFloatParameter(PID_SHOW_NETWORK));
    SetParamInfo(PID_SHOW_LABELS, "Show Labels", FF_TYPE_BOOLEAN,
                 GetFloatParameter(PID_SHOW_LABELS));
    SetParamInfo(PID_SHOW_CONTOURS, "Show Contours", FF_TYPE_BOOLEAN,
                 GetFloatParameter(PID_SHOW_CONTOURS));
    SetParamInfo(PID_HUE_SHIFT, "Hue Shift", FF_TYPE_STANDARD, GetFloatParameter(PID_HUE_SHIFT));
    SetParamInfo(PID_TEXT_SIZE, "Text Size", FF_TYPE_STANDARD, GetFloatParameter(PID_TEXT_SIZE));
    SetParamInfo(PID_CUSTOM_TEXT, "Custom Text", FF_TYPE_TEXT,
                 GetFloatParameter(PID_CUSTOM_TEXT));
    SetParamInfo(PID_TEXT_BACKGROUND, "Text Background", FF_TYPE_BOOLEAN,
                 GetFloatParameter(PID_TEXT_BACKGROUND));
  }

  FFResult InitGL(const FFGLViewportStruct* viewPort) override {
    if (!passthroughShader.Compile(glsl::scaledQuadVertexShader,
                                   glsl::passthroughFragmentShader) ||
        !overlay.InitGL() || !quad.Initialise()) {
      DeInitGL();
      return FF_FAIL;
    }
    grid.InitGL();
    LogToHost("TemvoSpotPursuer v1.0: InitGL SUCCESS");
    currentViewport = *viewPort;
    return FF_SUCCESS;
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
    const FFGLTextureStruct* input = GetInputTexture(pGL);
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
      ffglex::ScopedShaderBinding overlayBinding(overlay.program());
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

  FFResult SetFloatParameter(unsigned int index, float value) override {
    float* member = FloatMember(index);
    if (!member) return FF_FAIL;
    *member = value;
    return FF_SUCCESS;
  }

  float GetFloatParameter(unsigned int index) override {
    const float* member = FloatMember(index);
    return member ? *member : 0.0f;
  }

  FFResult SetTextParameter(unsigned int index, const char* value) override {
    if (index != PID_CUSTOM_TEXT) return FF_FAIL;
    customText = value ? value : "";
    return FF_SUCCESS;
  }

  const char* GetTextParameter(unsigned int index) override {
    return index == PID_CUSTOM_TEXT ? customText.c_str() : "";
  }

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

  float* FloatMember(unsigned int index) {
    switch (index) {
      case PID_THRESHOLD: return &threshold;
      case PID_INVERT: return &invert;
      case PID_MIN_SIZE: return &minSize;
      case PID_MAX_BLOBS: return &maxBlobs;
      case PID_BOX_STYLE: return &boxStyle;
      case PID_SHOW_BLOBS: return &showBlobs;
      case PID_SHOW_NETWORK: return &showNetwork;
      case PID_SHOW_LABELS: return &showLabels;
      case PID_SHOW_CONTOURS: return &showContours;
      case PID_HUE_SHIFT: return &hueShift;
      case PID_TEXT_SIZE: return &textSize;
      case PID_TEXT_BACKGROUND: return &textBackground;
      default: return nullptr;
    }
  }

  FFGLShader passthroughShader;
  FFGLScreenQuad quad;
  Overlay overlay;
  DetectionGrid grid;
  BlobDetector detector;
  std::vector<Blob> blobs;
  float threshold = 0.4f;
  float invert = 0.0f;
  float minSize = 0.1f;
  float maxBlobs = 0.5f;
  float boxStyle = 1.0f;
  float showBlobs = 1.0f;
  float showNetwork = 0.0f;
  float showLabels = 1.0f;
  float showContours = 0.0f;
  float hueShift = 0.0f;
  float textSize = 0.5f;
  std::string customText;
  float textBackground = 1.0f;
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoSpotPursuer>, "TZ25", "Temvo SpotPursuer", 2,
                                  1, 1, 0, FF_EFFECT,
                                  "Blob/motion tracking with overlay visualization",
                                  "Kestrelmoor Studios");
