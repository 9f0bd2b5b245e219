// TemvoNullSanctuary: six impossible architectural spaces drawn as glowing, see-through wireframe
// over the input, seen by an orbit camera or a camera flying through; the input's alpha is kept.

#include <cmath>

#include "FlightTravel.h"
#include "Shaders.h"
#include "SinglePassEffect.h"

class TemvoNullSanctuary : public SinglePassEffect<TemvoNullSanctuary> {
 public:
  TemvoNullSanctuary()
      : SinglePassEffect("TemvoNullSanctuary", InitGLLog::Verbose, glsl::sanctuaryFragmentShader) {
    RegisterInputsAndParameters(parameters);
  }

  FFResult SetFloatParameter(unsigned int id, float value) override {
    return parameters.set(*this, id, value);
  }
  float GetFloatParameter(unsigned int id) override { return parameters.get(*this, id); }

 private:
  enum Scene { GothicCathedral, InfiniteStaircase, TempleColumns, FractalTower, PortalHall,
               CrystallineVault };

  // The flight's uniforms, then the draw.
  void DrawPass(const FFGLTextureStruct& /*input*/, float /*time*/) override {
    SetFlightUniforms();
    quad.Draw();
  }

  // What moves along z: the flythrough camera, and in the cathedral the orbit's centre, taken in
  // double from the clock that Time comes from, t = Time x Speed. Whole periods of the scene come
  // off it; the grid lines get the removed travel back within their period 1 / gFreq. sc and
  // gFreq as the shader maps them.
  void SetFlightUniforms() const {
    const double t = std::fmod(elapsedSeconds, 100000.0) * speed;
    const int scene = OptionIndex(mode);
    const float sc = 1.0f + 7.0f * scale;
    const float gFreq = 4.0f + 16.0f * gridFreq;
    const double travel = Travel(scene, t, sc);
    const double travelZ = ReduceTravel(travel, Period(scene, sc), Reach(scene, sc));
    shader.Set("TravelZ", static_cast<float>(travelZ));
    shader.Set("GridShiftZ", static_cast<float>(GridShift(travel - travelZ, gFreq)));
  }

  // The travel at animation time t: the flythrough covers sc x fly with fly = 0.8 t, times 0.8
  // in the vault and 0.6 on the paths the staircase, temple and tower share; the cathedral's
  // orbit centre slides 0.3 t along the nave.
  double Travel(int scene, double t, float sc) const {
    const double fly = 0.8 * t;
    if (OptionIndex(cameraMode) == 0) return scene == GothicCathedral ? 0.3 * t : 0.0;
    switch (scene) {
      case GothicCathedral: case PortalHall: return sc * fly;
      case CrystallineVault: return 0.8 * sc * fly;
      default: return 0.6 * sc * fly;
    }
  }

  // The scene's period along z: the cathedral's bay 2 sc; the staircase's modules of 3.5 sc with
  // its bridges every 2 sc, 14 sc; the temple's grid sc; the hall's pairs of segments 4 sc with
  // its tiles every 0.3 sc, 12 sc; the vault's two cells 1.6 sc (a step of at least one unit).
  // The tower does not repeat; beyond its reach the flight sees only the ground, which any shift
  // keeps, and sc serves as the step. 0, nothing to reduce, beyond the list.
  static double Period(int scene, float sc) {
    const double s = std::abs(static_cast<double>(sc));
    switch (scene) {
      case GothicCathedral: return 2.0 * s;
      case InfiniteStaircase: return 14.0 * s;
      case TempleColumns: case FractalTower: return s;
      case PortalHall: return 12.0 * s;
      case CrystallineVault: return 1.6 * s;
      default: return 0.0;
    }
  }

  // How far along z the flight keeps its travel: 0 in the repeating scenes. The tower stands
  // within 4 sc of the y axis; a sample of the march lies within D = MAX_DIST + STEP_MULT x
  // (MAX_DIST + h) of a camera at most h high, and there the ground is nearer than the tower once
  // the camera is 2 D + h + 4 sc from it (1 unit of margin for the normal's and edges' offsets).
  double Reach(int scene, float sc) const {
    if (scene != FractalTower) return 0.0;
    const double s = std::abs(static_cast<double>(sc));
    const double height = s * (0.8 + 0.03 * std::abs(wobble));
    const double sampleReach = kMaxDist + kStepMult * (kMaxDist + height) + 1.0;
    return 2.0 * sampleReach + height + 4.0 * s;
  }

  static constexpr double kMaxDist = 30.0;
  static constexpr double kStepMult = 0.7;

  float mode, cameraMode, speed, scale, columnRadius, wallThickness, archHeight, smooth, gridFreq,
      lineWidth, cameraDist, rotateX, rotateY, autoRotate, rotateSpeed, wobble, colorHue, glow, alpha;

 public:
  // Every value reaches the shader as stored, the options as their rounded index; the shader maps
  // them to the scene's ranges.
  inline static const ParameterTable<TemvoNullSanctuary> parameters{
      // ID  name             type      default  member                                uniform
      {0, "Mode",             option({"Gothic Cathedral", "Infinite Staircase", "Temple Columns",
                                      "Fractal Tower", "Portal Hall", "Crystalline Vault"}),
       0.0f, &TemvoNullSanctuary::mode, optionUniform("Mode")},
      {1, "Camera Mode",      option({"Orbit", "Flythrough"}), 0.0f, &TemvoNullSanctuary::cameraMode,
       optionUniform("CameraMode")},
      {2, "Speed",            standard, 0.3f, &TemvoNullSanctuary::speed,         uniform("Speed")},
      {3, "Scale",            standard, 0.3f, &TemvoNullSanctuary::scale,         uniform("Scale")},
      {4, "Column Radius",    standard, 0.3f, &TemvoNullSanctuary::columnRadius,  uniform("ColumnRadius")},
      {5, "Wall Thickness",   standard, 0.3f, &TemvoNullSanctuary::wallThickness, uniform("WallThickness")},
      {6, "Arch Height",      standard, 0.5f, &TemvoNullSanctuary::archHeight,    uniform("ArchHeight")},
      {7, "Smooth",           standard, 0.3f, &TemvoNullSanctuary::smooth,        uniform("Smooth")},
      {8, "Grid Frequency",   standard, 0.4f, &TemvoNullSanctuary::gridFreq,      uniform("GridFreq")},
      {9, "Line Width",       standard, 0.3f, &TemvoNullSanctuary::lineWidth,     uniform("LineWidth")},
      {10, "Camera Dist",     standard, 0.3f, &TemvoNullSanctuary::cameraDist,    uniform("CameraDist")},
      {11, "Rotate X",        standard, 0.0f, &TemvoNullSanctuary::rotateX,       uniform("RotateX")},
      {12, "Rotate Y",        standard, 0.5f, &TemvoNullSanctuary::rotateY,       uniform("RotateY")},
      {13, "Auto Rotate",     boolean,  1.0f, &TemvoNullSanctuary::autoRotate,    uniform("AutoRotate")},
      {14, "Rotate Speed",    standard, 0.3f, &TemvoNullSanctuary::rotateSpeed,   uniform("RotateSpeed")},
      {15, "Wobble",          standard, 0.0f, &TemvoNullSanctuary::wobble,        uniform("Wobble")},
      {16, "Color Hue",       standard, 0.0f, &TemvoNullSanctuary::colorHue,      uniform("ColorHue")},
      {17, "Glow",            standard, 0.3f, &TemvoNullSanctuary::glow,          uniform("Glow")},
      {18, "Alpha",           standard, 1.0f, &TemvoNullSanctuary::alpha,         uniform("Alpha")},
  };
};

static CFFGLPluginInfo pluginInfo(createInstance<TemvoNullSanctuary>, "TZ15", "Temvo NullSanctuary", 2, 1,
                                  2, 1, FF_EFFECT, "Impossible architectural wireframe spaces for Halvane VORNE4",
                                  "Kestrelmoor Studios");
