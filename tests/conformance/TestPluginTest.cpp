// What only the test plug-in shows: the cut name, the parameter group, the clamped default,
// display texts, the tinted output, the clock and the order of Connect, Disconnect and DeInitGL;
// and what a library shows whose factory makes nothing.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Harness.h"
#include "TestSupport.h"

namespace temvo::conformance {
namespace {

const std::string kTestPlugin = test::testPluginPath("TemvoTestPlugin");

enum Parameter : uint32_t { kFlag, kPulse, kTintRed, kTintGreen, kTintBlue, kAmount, kOverdrive, kMode, kCaption };

class TestPlugin : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_THROW(library = std::make_unique<host::Library>(kTestPlugin));
    host::takeLogs();
  }

  void TearDown() override {
    if (!library) return;
    const std::vector<std::string> faults = library->takeFaults();
    EXPECT_TRUE(faults.empty()) << "GL errors or state differences:" << joined(faults);
  }

  // The group text as the host's buffer holds it after FF_GET_PARAM_GROUP: 8 bytes of '#',
  // of which the plug-in may write maxToWrite.
  std::string group(uint32_t parameter, uint32_t maxToWrite) {
    char buffer[9] = "########";
    GetParamGroupStruct query{parameter, {buffer, maxToWrite}};
    EXPECT_EQ(library->call(FF_GET_PARAM_GROUP, fromPointer(&query)).UIntValue, FF_SUCCESS);
    return std::string(buffer, 8);
  }

  std::unique_ptr<host::Library> library;
};

TEST_F(TestPlugin, SeventeenCharacterNameReachesTheHostCutTo16) {
  const host::PluginIdentity identity = library->identity();
  EXPECT_EQ(identity.name, "Temvo TestPlugin");
  EXPECT_EQ(identity.id, "TZ99");
}

TEST_F(TestPlugin, ParameterGroupCopiesAtMostMaxToWriteWithoutTerminator) {
  EXPECT_EQ(group(kAmount, 8).substr(0, 4), "Look");
  EXPECT_EQ(group(kAmount, 2), "Lo######");
  EXPECT_EQ(group(kAmount, 0), "########");
  EXPECT_EQ(group(kFlag, 0), "########");
}

TEST_F(TestPlugin, SetTimeIsSupported) { EXPECT_EQ(library->capability(FF_CAP_SET_TIME), FF_TRUE); }

// "Overdrive" starts at 1.5 in the plug-in; its registered default is clamped to 1.0 and that
// is what instantiation pushes.
TEST_F(TestPlugin, OverdriveDefaultIsClampedAndPushed) {
  EXPECT_EQ(library->parameter(kOverdrive).defaultValue, 1.0f);
  const auto instance = library->instantiate(kAllocWidth, kAllocHeight);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->parameter(kOverdrive), 1.0f);
}

TEST_F(TestPlugin, DisplayTexts) {
  const auto instance = library->instantiate(kAllocWidth, kAllocHeight);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->display(kAmount), "0.500000");
  EXPECT_EQ(instance->display(kFlag), "1.000000");
  EXPECT_EQ(instance->display(kCaption), "");
  ASSERT_EQ(instance->setParameter("Amount", 0.25f), FF_SUCCESS);
  ASSERT_EQ(instance->setText("Caption", "Stage left"), FF_SUCCESS);
  EXPECT_EQ(instance->display(kAmount), "0.250000");
  EXPECT_EQ(instance->display(kCaption), "Stage left");
}

// With the viewport equal to the allocation every fragment samples one texel's centre.
TEST_F(TestPlugin, OutputIsInputTimesTintWithInputAlpha) {
  const int width = 32, height = 18;
  host::Image in = host::gradient(width, height);
  host::setAlpha(in, 128);
  host::InputTexture input(in);
  const auto instance = library->instantiate(width, height);
  ASSERT_NE(instance, nullptr);
  ASSERT_EQ(instance->setParameter(kTintGreen, 0.5f), FF_SUCCESS);
  ASSERT_EQ(instance->setParameter(kTintBlue, 0.25f), FF_SUCCESS);
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  host::Image expected = in;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      host::Rgba& p = expected.at(x, y);
      p.g = static_cast<uint8_t>(std::lround(p.g * 0.5));
      p.b = static_cast<uint8_t>(std::lround(p.b * 0.25));
    }
  }
  EXPECT_LE(host::maxChannelDifference(instance->output(), expected), 1);
}

// With "Mode" = "Second" the output is fract(Time) grey: the clock moves 1/60 s per successful
// frame only, and the host time is never used.
TEST_F(TestPlugin, ClockMovesOnlyWithSuccessfulFrames) {
  host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  const auto instance = library->instantiate(kAllocWidth, kAllocHeight);
  ASSERT_NE(instance, nullptr);
  ASSERT_EQ(instance->setParameter("Mode", 1.0f), FF_SUCCESS);
  auto expectGreyOfFrames = [&](int frames) {
    const int grey = static_cast<int>(std::lround(frames / 60.0 * 255.0));
    const host::Image out = instance->output();
    int worst = 0;
    for (const host::Rgba& p : out.pixels()) {
      worst = std::max({worst, std::abs(p.r - grey), std::abs(p.g - grey), std::abs(p.b - grey)});
    }
    EXPECT_LE(worst, 1) << "grey of " << frames << " frames is " << grey;
  };
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  expectGreyOfFrames(1);
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* oneTexture[] = {&texture};
  FFGLTextureStruct* noTexture[] = {nullptr};
  ProcessOpenGLStruct noInputs{0, oneTexture, instance->framebuffer().name()};
  ProcessOpenGLStruct nullInput{1, noTexture, instance->framebuffer().name()};
  EXPECT_EQ(instance->process(nullptr), FF_FAIL);
  EXPECT_EQ(instance->process(&noInputs), FF_FAIL);
  EXPECT_EQ(instance->process(&nullInput), FF_FAIL);
  EXPECT_EQ(instance->setTime(1000.25), FF_SUCCESS);
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  expectGreyOfFrames(2);
  for (int frame = 3; frame <= 30; ++frame) ASSERT_EQ(instance->process(input), FF_SUCCESS);
  expectGreyOfFrames(30);
}

// Connect once before the first frame (and again only after a Disconnect), never for a failed
// call; teardown disconnects, then de-initialises GL.
TEST_F(TestPlugin, ConnectsBeforeTheFirstFrameAndDisconnectsAtTeardown) {
  const std::string connect = "TemvoTestPlugin: Connect", disconnect = "TemvoTestPlugin: Disconnect",
                    deInitGL = "TemvoTestPlugin: DeInitGL";
  host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  auto instance = library->instantiate(kAllocWidth, kAllocHeight);
  ASSERT_NE(instance, nullptr);
  host::takeLogs();
  EXPECT_EQ(instance->process(nullptr), FF_FAIL);
  EXPECT_EQ(host::takeLogs(), std::vector<std::string>{}) << "a null frame";
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  EXPECT_EQ(host::takeLogs(), std::vector<std::string>{connect}) << "two frames";
  EXPECT_EQ(instance->call(FF_DISCONNECT, fromUInt(0)).UIntValue, FF_SUCCESS);
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  EXPECT_EQ(host::takeLogs(), (std::vector<std::string>{disconnect, connect})) << "a frame after FF_DISCONNECT";
  EXPECT_EQ(instance->deinstantiate(), FF_SUCCESS);
  EXPECT_EQ(host::takeLogs(), (std::vector<std::string>{disconnect, deInitGL})) << "teardown";

  instance = library->instantiate(kAllocWidth, kAllocHeight);
  ASSERT_NE(instance, nullptr);
  host::takeLogs();
  EXPECT_EQ(instance->deinstantiate(), FF_SUCCESS);
  EXPECT_EQ(host::takeLogs(), std::vector<std::string>{deInitGL}) << "teardown of an instance never connected";
}

// A library whose factory makes nothing (the allocation failed): its identity still answers;
// every call that needs the prototype or an instance fails, a call that answers a text with no
// text, so that no host reads FF_FAIL as an address.
TEST(LibraryWithoutInstances, FailsEveryCallThatNeedsOne) {
  host::Library library(test::testPluginPath("TemvoTestPluginNoInstance"));
  EXPECT_EQ(library.identity().id, "TZ99");
  GetParameterElementStruct element{0, 0};
  GetRangeStruct range{0, 0.0f, 0.0f};
  struct Case {
    uint32_t code;
    FFMixed input;
    bool answersText;
  };
  const Case cases[] = {
      {FF_INITIALISE_V2, fromUInt(0), false},
      {FF_GET_NUM_PARAMETERS, fromUInt(0), false},
      {FF_GET_PARAMETER_NAME, fromUInt(0), true},
      {FF_GET_PARAMETER_DEFAULT, fromUInt(0), false},
      {FF_GET_PARAMETER_TYPE, fromUInt(0), false},
      {FF_GET_PLUGIN_SHORT_NAME, fromUInt(0), true},
      {FF_GET_PARAMETER_ELEMENT_NAME, fromPointer(&element), true},
      {FF_GET_PARAMETER_ELEMENT_VALUE, fromPointer(&element), false},
      {FF_GET_RANGE, fromPointer(&range), false},
  };
  for (const Case& c : cases) {
    const FFMixed result = library.call(c.code, c.input);
    if (c.answersText) {
      EXPECT_EQ(result.PointerValue, nullptr) << host::functionName(c.code);
    } else {
      EXPECT_EQ(result.UIntValue, FF_FAIL) << host::functionName(c.code);
    }
  }
  EXPECT_EQ(library.instantiate(kAllocWidth, kAllocHeight), nullptr);
  const std::vector<std::string> faults = library.takeFaults();
  EXPECT_TRUE(faults.empty()) << "GL errors or state differences:" << joined(faults);
}

}  // namespace
}  // namespace temvo::conformance
