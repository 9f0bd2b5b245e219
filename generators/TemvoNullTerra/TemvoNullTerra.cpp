// TemvoNullTerra: six solid landscapes built by boolean operations on distance fields, lit with
// a soft key-light shadow and seen by an orbiting camera, mixed with the input. One full-screen
// raymarching pass.
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoNullTerra : public SinglePassEffect<TemvoNullTerra> {
 public:
  TemvoNullTerra()
      : SinglePassEffect("TemvoNullTerra", InitGLLog::Verbose, glsl::nullTerraFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  float mode, scale, speed, smooth, thickness, morph, cameraDist, rotateX, rotateY, autoRotate;
  float rotateSpeed, colorScheme, colorHue, glow, blend, fog;

 public:
  // Each frame: one pass into the host framebuffer with these uniforms; the options as their
  // element index in a float. The animation time is Time × "Speed".
  inline static const ParameterTable<TemvoNullTerra> parameters{
      // ID  name         type      default  member                       uniform
      {0, "Mode",          option({"Sphere Grid", "Lattice", "Gyroid", "Crystal Cave", "Morphing Primitives",
                                   "Impossible Room"}),
       0.0f, &TemvoNullTerra::mode, optionUniform("Mode")},
      {1, "Scale",         standard, 0.4f, &TemvoNullTerra::scale,       uniform("Scale", 3.5f, 0.5f)},
      {2, "Speed",         standard, 0.3f, &TemvoNullTerra::speed,       uniform("Speed")},
      {3, "Smooth",        standard, 0.3f, &TemvoNullTerra::smooth,      uniform("Smooth", 0.49f, 0.01f)},
      {4, "Thickness",     standard, 0.3f, &TemvoNullTerra::thickness,   uniform("Thickness", 0.29f, 0.01f)},
      {5, "Morph",         standard, 0.0f, &TemvoNullTerra::morph,       uniform("Morph")},
      {6, "Camera Dist",   standard, 0.4f, &TemvoNullTerra::cameraDist,  uniform("CameraDist", 7.0f, 1.0f)},
      {7, "Rotate X",      standard, 0.0f, &TemvoNullTerra::rotateX,     uniform("RotateX")},
      {8, "Rotate Y",      standard, 0.5f, &TemvoNullTerra::rotateY,     uniform("RotateY")},
      {9, "Auto Rotate",   boolean,  1.0f, &TemvoNullTerra::autoRotate,  uniform("AutoRotate")},
      {10, "Rotate Speed", standard, 0.3f, &TemvoNullTerra::rotateSpeed, uniform("RotateSpeed")},
      {11, "Color Scheme", option({"Normal Map", "Distance Gradient", "Orbit Position", "Checker", "Neon Edges"}),
       0.0f, &TemvoNullTerra::colorScheme, optionUniform("ColorScheme")},
      {12, "Color Hue",    standard, 0.0f, &TemvoNullTerra::colorHue,    uniform("ColorHue")},
      {13, "Glow",         standard, 0.3f, &TemvoNullTerra::glow,        uniform("Glow")},
      {14, "Blend",        standard, 1.0f, &TemvoNullTerra::blend,       uniform("BlendAmount")},
      {15, "Fog",          standard, 0.3f, &TemvoNullTerra::fog,         uniform("Fog")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoNullTerra>, "TZ09", "Temvo NullTerra", 2, 1, 2,
                                  1, FF_EFFECT,
                                  "GPU raymarched boolean/CSG landscape generator for Halvane VORNE4",
                                  "Kestrelmoor Studios");
