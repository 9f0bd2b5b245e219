// A detection grid made on the test context, with a small host framebuffer bound and the
// context in the host's default state.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DetectionGrid.h"
#include "host/GlObjects.h"
#include "host/GlState.h"

class GridFixture : public testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<temvo::host::HostFramebuffer>(32, 32);
    host->clear();
    binding = temvo::host::currentBinding();
    temvo::host::applyDefaultState(binding);
    grid.InitGL();
  }
  void TearDown() override {
    grid.DeInitGL();
    host.reset();
  }

  std::unique_ptr<temvo::host::HostFramebuffer> host;
  temvo::host::HostBinding binding;
  DetectionGrid grid;
};
