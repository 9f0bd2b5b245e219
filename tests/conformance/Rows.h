// The conformance table: one row per built plug-in library, registered at static-init time by a
// small file under rows/. Every suite case runs once per row.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FFGL.h"

namespace temvo::conformance {

// Where the build puts the library: plugins/ or test-plugins/.
enum class Built { Plugin, TestPlugin };

struct ParameterRow {
  std::string name;
  uint32_t type;
  float defaultValue;                 // the float default (0.0 for text parameters)
  std::vector<std::string> elements{};  // option lists: element names, with the values 0, 1, 2, ...
  bool roundsOnStore = true;          // option lists: stored as float(trunc(value + 0.5))
  std::string defaultText{};          // text parameters
  std::string group{};                // what FF_GET_PARAM_GROUP copies
};

struct PluginRow {
  std::string library;  // file name without ".so", the class name
  Built built;
  std::string id;           // 4 characters
  std::string displayName;  // in full; the host sees its first 16 characters
  uint32_t versionMajor, versionMinor;
  std::string description;
  std::string about;
  std::vector<ParameterRow> parameters;
  std::vector<std::string> instantiationLogs;  // texts logged by FF_INSTANTIATE_GL, in order
  bool initGlFails = false;  // a deliberately broken library: every instantiation fails
};

// For `static const bool registered = registerRow({...});` in a rows/ file.
bool registerRow(PluginRow row);
const std::vector<PluginRow>& allRows();
std::vector<PluginRow> rowsThatInstantiate();
std::vector<PluginRow> rowsThatFailToInstantiate();

std::string libraryPath(const PluginRow& row);
std::string rowName(const testing::TestParamInfo<PluginRow>& info);
inline void PrintTo(const PluginRow& row, std::ostream* os) { *os << row.library; }

}  // namespace temvo::conformance
