// A plug-in's parameters as one table, one row per parameter in ID order: its display name, type,
// default, the member it lives in and, where the mapping is plain, the uniform it feeds. The
// plug-in registers, stores, reads and uploads its parameters through the table alone.
//
//   inline static const ParameterTable<TemvoSpotBend> parameters{
//       // ID  name            type                   default  member                 uniform
//       {0, "Threshold",       standard,              0.4f,    &TemvoSpotBend::threshold},
//       {5, "Warp Radius",     standard,              0.4f,    &TemvoSpotBend::warpRadius,
//        uniform("WarpRadius", 0.95f, 0.05f)},
//       {9, "Distortion Mode", option({"Gravity", "Swirl"}), 0.0f, &TemvoSpotBend::distortionMode,
//        intUniform("DistortionMode")},
//   };
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "FFGL.h"
#include "FFGLShader.h"

// An option value as a plug-in stores it: the integer part of value + 0.5.
float RoundOption(float value);
// The element index of an option value, int(value + 0.5); a value beyond the int range gives the
// nearest int and NaN gives 0, so that the conversion is defined for every value.
int OptionIndex(float value);
// The integer part of value, rounded toward zero; a value beyond the int range gives the nearest
// int and NaN gives 0, as OptionIndex does.
int TruncatedInt(float value);

// A parameter's FFGL type; an option list also names its elements (element i has the value i) and
// says whether a value is rounded when it is stored or kept raw and rounded where it is used.
struct ParamType {
  uint32_t code;
  std::vector<const char*> elements{};
  bool roundsOnStore = false;
};

// How a parameter reaches its uniform each frame, when the mapping is plain.
struct Upload {
  enum class As { Nothing, Float, Int, Option, Vector };
  As as = As::Nothing;
  const char* name = nullptr;
  float scale = 1.0f, offset = 0.0f;  // v × scale + offset, in single precision
  int components = 1;                 // Vector: this row and the next ones, one component each
  int pass = 0;                       // which of the plug-in's programs reads it

  // The same upload, for the plug-in's program `index` (0 is the first).
  Upload inPass(int index) const {
    Upload u = *this;
    u.pass = index;
    return u;
  }
};

// The words a parameter table is written in. Every plug-in class derives from them through
// CFFGLPlugin, so that its table names them without qualification.
struct ParameterWords {
  static inline const ParamType standard{FF_TYPE_STANDARD};
  static inline const ParamType boolean{FF_TYPE_BOOLEAN};
  static inline const ParamType event{FF_TYPE_EVENT};
  static inline const ParamType red{FF_TYPE_RED};
  static inline const ParamType green{FF_TYPE_GREEN};
  static inline const ParamType blue{FF_TYPE_BLUE};
  static inline const ParamType text{FF_TYPE_TEXT};
  // An option list whose value is stored rounded to an element index.
  static ParamType option(std::vector<const char*> elements) {
    return {FF_TYPE_OPTION, std::move(elements), true};
  }
  // An option list whose value is stored as the host sent it and rounded where it is used.
  static ParamType rawOption(std::vector<const char*> elements) {
    return {FF_TYPE_OPTION, std::move(elements), false};
  }

  // float uniform = v × scale + offset (raw by default).
  static Upload uniform(const char* name, float scale = 1.0f, float offset = 0.0f) {
    return {Upload::As::Float, name, scale, offset};
  }
  // int uniform = int(v + 0.5): an option's element index.
  static Upload intUniform(const char* name) { return {Upload::As::Int, name}; }
  // float uniform = float(trunc(v + 0.5)): an option's element index as a float, rounded again at
  // upload (a stored negative index moves one step toward 0).
  static Upload optionUniform(const char* name) { return {Upload::As::Option, name}; }
  // vec2, vec3 or vec4 uniform of this row and the next ones (a colour's red, green and blue),
  // each component v × scale + offset.
  static Upload vectorUniform(const char* name, int components, float scale = 1.0f,
                              float offset = 0.0f) {
    return {Upload::As::Vector, name, scale, offset, components};
  }
};

template <class Plugin>
class ParameterTable {
 public:
  struct Row {
    // A parameter held in a float member.
    Row(unsigned int id, const char* name, ParamType type, float defaultValue,
        float Plugin::*member, Upload upload = {}, const char* group = nullptr)
        : id(id), name(name), type(std::move(type)), defaultValue(defaultValue), member(member),
          upload(upload), group(group) {}
    // A text parameter held in a string member; its default text is empty.
    Row(unsigned int id, const char* name, ParamType type, std::string Plugin::*textMember)
        : id(id), name(name), type(std::move(type)), textMember(textMember) {}

    unsigned int id;
    const char* name;
    ParamType type;
    float defaultValue = 0.0f;
    float Plugin::*member = nullptr;
    std::string Plugin::*textMember = nullptr;
    Upload upload{};
    const char* group = nullptr;
  };

  ParameterTable(std::initializer_list<Row> rows) : rows_(rows) {}

  const std::vector<Row>& rows() const { return rows_; }

  // Gives every member its default, the text members an empty text.
  void setDefaults(Plugin& plugin) const {
    for (const Row& row : rows_) {
      if (row.member) plugin.*row.member = row.defaultValue;
      if (row.textMember) (plugin.*row.textMember).clear();
    }
  }

  // Stores a float parameter, rounding an option unless it is kept raw; FF_FAIL for any other ID.
  FFResult set(Plugin& plugin, unsigned int id, float value) const {
    const Row* row = find(id);
    if (!row || !row->member) return FF_FAIL;
    plugin.*row->member = row->type.roundsOnStore ? RoundOption(value) : value;
    return FF_SUCCESS;
  }

  // The stored value of a float parameter; 0.0 for any other ID.
  float get(const Plugin& plugin, unsigned int id) const {
    const Row* row = find(id);
    return row && row->member ? plugin.*row->member : 0.0f;
  }

  // Stores a text parameter (null as the empty text); FF_FAIL for any other ID.
  FFResult setText(Plugin& plugin, unsigned int id, const char* value) const {
    const Row* row = find(id);
    if (!row || !row->textMember) return FF_FAIL;
    plugin.*row->textMember = value ? value : "";
    return FF_SUCCESS;
  }

  // The text of a text parameter; the empty text for any other ID.
  const char* getText(const Plugin& plugin, unsigned int id) const {
    const Row* row = find(id);
    return row && row->textMember ? (plugin.*row->textMember).c_str() : "";
  }

  // Sets the uniform of every row of this pass that has a plain mapping, on `shader`, which must
  // be bound.
  void upload(const Plugin& plugin, const FFGLShader& shader, int pass = 0) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
      const Upload& u = rows_[i].upload;
      if (u.as == Upload::As::Nothing || u.pass != pass) continue;
      auto mapped = [&](size_t row) { return plugin.*rows_[row].member * u.scale + u.offset; };
      switch (u.as) {
        case Upload::As::Float: shader.Set(u.name, mapped(i)); break;
        case Upload::As::Int: shader.Set(u.name, OptionIndex(plugin.*rows_[i].member)); break;
        case Upload::As::Option: shader.Set(u.name, RoundOption(plugin.*rows_[i].member)); break;
        case Upload::As::Vector:
          if (u.components == 2) shader.Set(u.name, mapped(i), mapped(i + 1));
          if (u.components == 3) shader.Set(u.name, mapped(i), mapped(i + 1), mapped(i + 2));
          if (u.components == 4)
            shader.Set(u.name, mapped(i), mapped(i + 1), mapped(i + 2), mapped(i + 3));
          break;
        case Upload::As::Nothing: break;
      }
    }
  }

 private:
  // Rows stand in ID order, so the row of an ID is at that index.
  const Row* find(unsigned int id) const {
    return id < rows_.size() && rows_[id].id == id ? &rows_[id] : nullptr;
  }

  std::vector<Row> rows_;
};
