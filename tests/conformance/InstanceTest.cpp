// What a host sees from a live instance: parameter storage, frames, bad input, the lifecycle and
// the remaining instance calls; and from a library whose instantiation fails, a clean failure.
#include <limits>
#include <memory>
#include <string>

#include "AllocationCount.h"
#include "Harness.h"

namespace temvo::conformance {
namespace {

// Each case gets a fresh library and a live instance on a kAllocWidth x kAllocHeight framebuffer.
// TearDown releases the instance before the base TearDown, so faults left by deinstantiation are
// caught by the final check.
class Instances : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // If the library failed to load, no instance is made.
    if (HasFatalFailure()) return;
    instance = instantiate();
    ASSERT_NE(instance, nullptr) << "FF_INSTANTIATE_GL failed";
  }

  void TearDown() override {
    instance.reset();
    LibraryTest::TearDown();
  }

  bool isText(uint32_t i) const { return row().parameters[i].type == FF_TYPE_TEXT; }

  // One normal frame: it must succeed and draw into the host framebuffer.
  void expectUsable(const std::string& after) {
    host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
    // The cleared framebuffer is read as a baseline, and the frame must change it. This needs
    // frame 0 to draw something other than the cleared colour.
    instance->framebuffer().clear();
    const host::Image cleared = instance->framebuffer().read();
    EXPECT_EQ(instance->process(input), FF_SUCCESS) << "frame after " << after;
    EXPECT_NE(instance->output(), cleared) << "the frame after " << after << " drew nothing";
  }

  std::unique_ptr<host::Instance> instance;
};

TEST_P(Instances, HoldTheRegisteredDefaults) {
  for (uint32_t i = 0; i < count(); ++i) {
    const ParameterRow& p = row().parameters[i];
    if (isText(i)) {
      EXPECT_EQ(instance->text(i), p.defaultText) << p.name;
    } else {
      EXPECT_EQ(instance->parameter(i), p.defaultValue) << p.name;
    }
  }
}

// Once an input size has been seen, a frame of that size allocates nothing in the plug-in. The
// frames are sent straight through plugMain, so that only the plug-in's allocations count.
TEST_P(Instances, SteadyFramesAllocateNothing) {
  host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  // Three frames through the host wrapper let the plug-in size its buffers to this input before
  // counting starts.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(instance->process(input), FF_SUCCESS);
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* textures[] = {&texture};
  // One input, with the instance's framebuffer as the host framebuffer.
  ProcessOpenGLStruct frame{1, textures, instance->framebuffer().name()};
  // plugMain is called directly, so that allocations made by the host wrapper are not counted.
  const FFPlugMainFn plugMain = library->plugMain();
  const long before = allocationCount();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(plugMain(FF_PROCESS_OPENGL, fromPointer(&frame), instance->id()).UIntValue,
              FF_SUCCESS);
  }
  EXPECT_EQ(allocationCount() - before, 0);
}

TEST_P(Instances, StoreValuesAsTheRowSays) {
  for (uint32_t i = 0; i < count(); ++i) {
    const ParameterRow& p = row().parameters[i];
    SCOPED_TRACE(p.name);
    if (isText(i)) {
      EXPECT_EQ(instance->setText(i, "Stage left"), FF_SUCCESS);
      EXPECT_EQ(instance->text(i), "Stage left");
      EXPECT_EQ(instance->display(i), "Stage left");
      EXPECT_EQ(instance->setText(i, nullptr), FF_SUCCESS) << "a null text is stored as empty";
      EXPECT_EQ(instance->text(i), "");
      continue;
    }
    // Only option parameters whose row says roundsOnStore round; every other value is stored as
    // given. For example, a rounding option stores 0.75 as 1 and 1.5 as 2.
    const bool rounds = p.type == FF_TYPE_OPTION && p.roundsOnStore;
    struct Case {
      float value, rounded;
    };
    // 0.49999997 + 0.5 rounds to 1 in single precision; its integer part is 0.
    for (const Case& c : {Case{0.25f, 0.0f}, Case{1.49f, 1.0f}, Case{1.5f, 2.0f}, Case{0.75f, 1.0f},
                          Case{0.49999997f, 0.0f}}) {
      if (!rounds && c.value > 1.0f) continue;  // raw stores are checked within the host range
      EXPECT_EQ(instance->setParameter(i, c.value), FF_SUCCESS) << c.value;
      EXPECT_EQ(instance->parameter(i), rounds ? c.rounded : c.value) << "stored " << c.value;
    }
  }
}

// Each non-finite value must fail. Because every set fails, the stored value is still the
// registered default after all three.
TEST_P(Instances, RejectNonFiniteValuesAndKeepTheStoredOne) {
  const float inf = std::numeric_limits<float>::infinity();
  for (uint32_t i = 0; i < count(); ++i) {
    if (isText(i)) continue;
    const ParameterRow& p = row().parameters[i];
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
      EXPECT_EQ(instance->setParameter(i, bad), FF_FAIL) << p.name << " = " << bad;
      EXPECT_EQ(instance->parameter(i), p.defaultValue) << p.name << " after " << bad;
    }
  }
}

TEST_P(Instances, ParameterIdEqualToCountIsRejected) {
  SetParameterStruct set{count(), fromFloat(0.5f)};
  EXPECT_EQ(instance->call(FF_SET_PARAMETER, fromPointer(&set)).UIntValue, FF_FAIL);
  // An out-of-range get answers the bits of 0.0f, not FF_FAIL.
  EXPECT_EQ(instance->call(FF_GET_PARAMETER, fromUInt(count())).UIntValue, fromFloat(0.0f).UIntValue);
  EXPECT_EQ(instance->call(FF_GET_PARAMETER_DISPLAY, fromUInt(count())).PointerValue, nullptr);
}

TEST_P(Instances, NormalFrameDrawsIntoTheHostFramebuffer) {
  expectUsable("instantiation");
}

// A frame without input fails and changes nothing: the output of (ok, failed..., ok) equals
// that of a fresh instance after (ok, ok).
TEST_P(Instances, FrameWithoutInputFailsAndKeepsTheClock) {
  host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  FFGLTextureStruct* noTexture[] = {nullptr};
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* oneTexture[] = {&texture};
  const GLuint fbo = instance->framebuffer().name();
  // The three failing frames are: a count of 0 with a valid array, a count of 1 whose entry is
  // null, and no frame struct at all.
  ProcessOpenGLStruct noInputs{0, oneTexture, fbo};
  ProcessOpenGLStruct nullInput{1, noTexture, fbo};
  EXPECT_EQ(instance->process(&noInputs), FF_FAIL) << "numInputTextures 0";
  EXPECT_EQ(instance->process(&nullInput), FF_FAIL) << "inputTextures[0] null";
  EXPECT_EQ(instance->process(nullptr), FF_FAIL) << "null frame";
  input.upload(stageFrame(1));
  // Frame 1 follows the failures. If a failed frame had advanced any state, this output would
  // differ from the fresh instance's second frame.
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  const host::Image afterFailures = instance->output();
  // The first instance is released before the fresh one is made, and the fresh one runs only
  // frames 0 and 1.
  instance.reset();

  instance = instantiate();
  ASSERT_NE(instance, nullptr);
  input.upload(stageFrame(0));
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  input.upload(stageFrame(1));
  ASSERT_EQ(instance->process(input), FF_SUCCESS);
  EXPECT_EQ(afterFailures, instance->output()) << "max channel difference "
                                                << host::maxChannelDifference(afterFailures, instance->output());
}

// Zero-size and 1x1 inputs: whatever the frame answers, no GL fault and the next normal frame works.
TEST_P(Instances, DegenerateInputsLeaveTheInstanceUsable) {
  struct Case {
    int width, height, hardwareWidth, hardwareHeight;
  };
  // Cases: zero width, zero height, both zero, 1x1 filling its allocation, and 1x1 inside an 80x48
  // allocation.
  const Case cases[] = {
      {0, kContentHeight, kAllocWidth, kAllocHeight},
      {kContentWidth, 0, kAllocWidth, kAllocHeight},
      {0, 0, kAllocWidth, kAllocHeight},
      {1, 1, 1, 1},
      {1, 1, kAllocWidth, kAllocHeight},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                             std::to_string(c.hardwareWidth) + "x" + std::to_string(c.hardwareHeight);
    host::InputTexture input(host::solid(c.width, c.height), c.hardwareWidth, c.hardwareHeight);
    // The frame's answer is not checked; only the faults it leaves and whether the next frame
    // works.
    instance->process(input);
    expectNoFaults("a frame with a " + what + " input");
    expectUsable("a " + what + " input");
  }
}

// A host with a bug may hand over a Handle that names no texture: a name it never made, or a
// texture it has deleted. The frame reads it as an input without an image, as it reads Handle 0:
// FF_SUCCESS, no GL error, the context in its default state, the picture of a Handle-0 frame,
// and the next normal frame draws.
TEST_P(Instances, InputThatNamesNoTextureReadsAsOneWithoutAnImage) {
  const host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  // Each handle is tried on the first frame of a fresh instance, so that earlier frames cannot
  // change the picture compared.
  auto firstFrameWith = [&](GLuint handle) {
    std::unique_ptr<host::Instance> fresh = instantiate();
    EXPECT_NE(fresh, nullptr);
    if (!fresh) return host::Image();
    FFGLTextureStruct texture = input.ffgl();
    texture.Handle = handle;
    FFGLTextureStruct* inputs[] = {&texture};
    ProcessOpenGLStruct frame{1, inputs, fresh->framebuffer().name()};
    EXPECT_EQ(fresh->process(&frame), FF_SUCCESS) << "Handle " << handle;
    expectNoFaults("a frame whose Handle is " + std::to_string(handle));
    return fresh->output();
  };
  GLuint deleted = 0;
  // Binding the generated name makes it a texture object; deleting it then leaves a name that
  // glIsTexture rejects.
  glGenTextures(1, &deleted);
  glBindTexture(GL_TEXTURE_2D, deleted);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &deleted);

  const host::Image withoutImage = firstFrameWith(0);
  for (const GLuint handle : {4000000u, deleted}) {
    // Guards the premise: if either name is a texture, the comparison would prove nothing.
    ASSERT_EQ(glIsTexture(handle), GL_FALSE) << "the case needs a name that is no texture";
    EXPECT_EQ(firstFrameWith(handle), withoutImage) << "Handle " << handle;
  }
  expectUsable("inputs that name no texture");
}

// Every struct-taking instance call given a null pointer fails; the instance stays usable.
TEST_P(Instances, NullPointersAreRejected) {
  // These codes each take a struct pointer as input.
  for (uint32_t code : {FF_SET_PARAMETER, FF_PROCESS_OPENGL, FF_SET_TIME, FF_RESIZE, FF_SET_BEATINFO,
                        FF_SET_HOSTINFO}) {
    EXPECT_EQ(instance->call(code, fromPointer(nullptr)).UIntValue, FF_FAIL) << host::functionName(code);
  }
  expectUsable("null pointers");
}

TEST_P(Instances, NullInstanceIsRejected) {
  const double time = 1.0;
  const FFGLViewportStruct viewport{0, 0, kAllocWidth, kAllocHeight};
  const SetBeatinfoStruct beat{120.0f, 0.5f};
  const SetHostinfoStruct hostInfo{"temvo-host", "1.0"};
  SetParameterStruct set{0, fromFloat(0.5f)};
  host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  FFGLTextureStruct texture = input.ffgl();
  FFGLTextureStruct* inputs[] = {&texture};
  ProcessOpenGLStruct frame{1, inputs, instance->framebuffer().name()};
  struct Case {
    uint32_t code;
    FFMixed input;
  };
  const Case cases[] = {
      {FF_GET_PARAMETER_DISPLAY, fromUInt(0)},
      {FF_SET_PARAMETER, fromPointer(&set)},
      {FF_GET_PARAMETER, fromUInt(0)},
      {FF_GET_INPUT_STATUS, fromUInt(0)},
      {FF_PROCESS_OPENGL, fromPointer(&frame)},
      {FF_DEINSTANTIATE_GL, fromUInt(0)},
      {FF_SET_TIME, fromPointer(&time)},
      {FF_CONNECT, fromUInt(0)},
      {FF_DISCONNECT, fromUInt(0)},
      {FF_RESIZE, fromPointer(&viewport)},
      {FF_SET_BEATINFO, fromPointer(&beat)},
      {FF_SET_HOSTINFO, fromPointer(&hostInfo)},
      {FF_SET_SAMPLERATE, fromUInt(48000)},
      {FF_ENABLE_PLUGIN_CAP, fromUInt(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION)},
  };
  for (const Case& c : cases) {
    // Each call passes nullptr as the instance. Every one must fail, and the later frame shows
    // that the live instance was not disturbed.
    EXPECT_EQ(library->call(c.code, c.input, nullptr, instance->binding()).UIntValue, FF_FAIL)
        << host::functionName(c.code);
  }
  expectUsable("calls without an instance");
}

TEST_P(Instances, UnknownAndRetiredCodesFail) {
  for (uint32_t code : {1u, 3u, 11u, 12u, 14u, 24u, 30u, 37u, 43u, 48u, 51u, 200u, 0xFFFFFFFFu}) {
    EXPECT_EQ(instance->call(code, fromUInt(0)).UIntValue, FF_FAIL) << "code " << code;
  }
  expectUsable("unknown codes");
}

TEST_P(Instances, OnlyTopLeftOrientationCouldBeEnabledAndIsNot) {
  // Enabling any of these capabilities fails, top-left orientation included.
  for (uint32_t cap : {FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, FF_CAP_SET_TIME, FF_CAP_MINIMUM_INPUT_FRAMES, 999u}) {
    EXPECT_EQ(instance->call(FF_ENABLE_PLUGIN_CAP, fromUInt(cap)).UIntValue, FF_FAIL) << "capability " << cap;
  }
}

// The host-information calls answer as the interface says and leave the instance usable.
TEST_P(Instances, HostCallsAnswer) {
  const double time = 12.5;
  const FFGLViewportStruct viewport{0, 0, kContentWidth, kContentHeight};
  const SetBeatinfoStruct beat{128.0f, 0.25f};
  const SetHostinfoStruct hostInfo{"temvo-host", "1.0"};
  struct Case {
    uint32_t code;
    FFMixed input;
    uint32_t expected;
  };
  const Case cases[] = {
      {FF_SET_TIME, fromPointer(&time), FF_SUCCESS},
      {FF_CONNECT, fromUInt(0), FF_SUCCESS},
      {FF_DISCONNECT, fromUInt(0), FF_SUCCESS},
      {FF_RESIZE, fromPointer(&viewport), FF_SUCCESS},
      {FF_SET_BEATINFO, fromPointer(&beat), FF_SUCCESS},
      {FF_SET_HOSTINFO, fromPointer(&hostInfo), FF_SUCCESS},
      {FF_SET_SAMPLERATE, fromUInt(48000), FF_SUCCESS},
      {FF_GET_INPUT_STATUS, fromUInt(0), FF_INPUT_INUSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(instance->call(c.code, c.input).UIntValue, c.expected) << host::functionName(c.code);
  }
  expectUsable("the host calls");
}

TEST_P(Instances, DeinstantiateRightAfterInstantiation) {
  EXPECT_EQ(instance->deinstantiate(), FF_SUCCESS);
}

TEST_P(Instances, CyclesLeaveNoGlObjectBehind) {
  instance.reset();
  // The input texture is made before the census is taken, so it is counted both before and after.
  host::InputTexture input(stageFrame(0), kAllocWidth, kAllocHeight);
  const host::GlCensus before = host::takeGlCensus();
  // Fifty cycles of instantiate, one frame and deinstantiate must leave the GL object counts
  // unchanged.
  for (int cycle = 0; cycle < 50; ++cycle) {
    instance = instantiate();
    ASSERT_NE(instance, nullptr) << "cycle " << cycle;
    ASSERT_EQ(instance->process(input), FF_SUCCESS) << "cycle " << cycle;
    ASSERT_EQ(instance->deinstantiate(), FF_SUCCESS) << "cycle " << cycle;
    instance.reset();
  }
  const host::GlCensus after = host::takeGlCensus();
  EXPECT_EQ(before, after) << "before: " << before.describe() << "\nafter:  " << after.describe();
}

// Only rows that instantiate run this suite; the others run FailedInstantiations.
INSTANTIATE_TEST_SUITE_P(Rows, Instances, testing::ValuesIn(rowsThatInstantiate()), rowName);

using FailedInstantiations = LibraryTest;

// A library whose InitGL fails answers FF_FAIL every time, logs its texts and leaves no GL
// object behind.
TEST_P(FailedInstantiations, FailCleanlyEveryTime) {
  ASSERT_EQ(library->initialise(), FF_SUCCESS);
  const host::GlCensus before = host::takeGlCensus();
  // Ten attempts: each must return no instance and log the same texts as the row lists.
  for (int attempt = 0; attempt < 10; ++attempt) {
    host::takeLogs();
    EXPECT_EQ(instantiate(), nullptr) << "attempt " << attempt;
    EXPECT_EQ(host::takeLogs(), row().instantiationLogs) << "attempt " << attempt;
  }
  const host::GlCensus after = host::takeGlCensus();
  EXPECT_EQ(before, after) << "before: " << before.describe() << "\nafter:  " << after.describe();
}

INSTANTIATE_TEST_SUITE_P(Rows, FailedInstantiations, testing::ValuesIn(rowsThatFailToInstantiate()), rowName);
// When every row instantiates, FailedInstantiations has no parameters, and this stops gtest from
// reporting the suite as never instantiated.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FailedInstantiations);

}  // namespace
}  // namespace temvo::conformance
