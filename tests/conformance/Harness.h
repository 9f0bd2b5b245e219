// What every conformance case shares: the library of the row, loaded fresh for each case, and
// the check that no call of the case left a GL error or a changed state behind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Rows.h"
#include "host/Patterns.h"
#include "host/Plugin.h"

namespace temvo::conformance {

using host::fromFloat;
using host::fromPointer;
using host::fromUInt;

// A small frame: 64x36 content in an 80x48 allocation, drawn into an 80x48 viewport.
constexpr int kContentWidth = 64, kContentHeight = 36;
constexpr int kAllocWidth = 80, kAllocHeight = 48;

inline host::Image stageFrame(int frame) { return host::stageClip(kContentWidth, kContentHeight, frame); }

inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class LibraryTest : public testing::TestWithParam<PluginRow> {
 protected:
  void SetUp() override {
    ASSERT_NO_THROW(library = std::make_unique<host::Library>(libraryPath(row())));
    host::takeLogs();
  }

  void TearDown() override {
    if (library) expectNoFaults();
  }

  // Every GL error and state difference since the last check fails the case, one line each.
  void expectNoFaults(const std::string& during = "the case") {
    const std::vector<std::string> faults = library->takeFaults();
    EXPECT_TRUE(faults.empty()) << "GL errors or state differences during " << during << ":" << joined(faults);
  }

  const PluginRow& row() const { return GetParam(); }
  uint32_t count() const { return static_cast<uint32_t>(row().parameters.size()); }
  FFMixed global(uint32_t code, FFMixed input = fromUInt(0)) { return library->call(code, input); }

  std::unique_ptr<host::Instance> instantiate() { return library->instantiate(kAllocWidth, kAllocHeight); }

  std::unique_ptr<host::Library> library;
};

}  // namespace temvo::conformance
