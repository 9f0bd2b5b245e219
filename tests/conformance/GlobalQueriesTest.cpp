// What a host learns before it makes an instance: identity, capabilities, the parameter table,
// the exported symbols, the log texts of instantiation, and the answers to bad global calls.
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "Harness.h"

namespace temvo::conformance {
namespace {

using GlobalQueries = LibraryTest;

TEST_P(GlobalQueries, IdentityThroughInfoAndExtendedInfo) {
  const auto* info = static_cast<const PluginInfoStruct*>(global(FF_GET_INFO).PointerValue);
  ASSERT_NE(info, nullptr);
  // The identity must be API 2.1, the row's four-byte id and an effect.
  EXPECT_EQ(info->APIMajorVersion, 2u);
  EXPECT_EQ(info->APIMinorVersion, 1u);
  EXPECT_EQ(std::string(info->PluginUniqueID, 4), row().id);
  EXPECT_EQ(info->PluginType, FF_EFFECT);
  const std::string& name = row().displayName;
  // PluginName is compared over 16 bytes when the name is that long, with no terminator required.
  // A shorter name is compared with its terminator: "Blob" checks the five bytes "Blob\0".
  if (name.size() >= 16) {
    EXPECT_EQ(std::string(info->PluginName, 16), name.substr(0, 16)) << "a long name fills the field, cut";
  } else {
    EXPECT_EQ(std::string(info->PluginName, name.size() + 1), name + '\0') << "a short name is terminated";
  }

  const auto* extended = static_cast<const PluginExtendedInfoStruct*>(global(FF_GET_EXTENDED_INFO).PointerValue);
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(extended->PluginMajorVersion, row().versionMajor);
  EXPECT_EQ(extended->PluginMinorVersion, row().versionMinor);
  ASSERT_NE(extended->Description, nullptr);
  ASSERT_NE(extended->About, nullptr);
  EXPECT_STREQ(extended->Description, row().description.c_str());
  EXPECT_STREQ(extended->About, row().about.c_str());
  // No extended data block is offered.
  EXPECT_EQ(extended->FreeFrameExtendedDataSize, 0u);
  EXPECT_EQ(extended->FreeFrameExtendedDataBlock, nullptr);
}

TEST_P(GlobalQueries, Capabilities) {
  struct Case {
    uint32_t cap;
    uint32_t expected;
  };
  // The last four codes are not among the listed capabilities and must answer FF_FALSE.
  const Case cases[] = {
      {FF_CAP_MINIMUM_INPUT_FRAMES, 1},
      {FF_CAP_MAXIMUM_INPUT_FRAMES, 1},
      {FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, FF_FALSE},
      {FF_CAP_SET_TIME, FF_TRUE},
      {0, FF_FALSE},
      {4, FF_FALSE},
      {12, FF_FALSE},
      {999, FF_FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(library->capability(c.cap), c.expected) << "capability " << c.cap;
  }
}

// Asked before any instance exists, so the prototype answers.
TEST_P(GlobalQueries, ParameterTable) {
  ASSERT_EQ(global(FF_GET_NUM_PARAMETERS).UIntValue, count());
  for (uint32_t i = 0; i < count(); ++i) {
    const ParameterRow& p = row().parameters[i];
    SCOPED_TRACE("parameter " + std::to_string(i) + " \"" + p.name + "\"");
    const char* name = static_cast<const char*>(global(FF_GET_PARAMETER_NAME, fromUInt(i)).PointerValue);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, p.name.c_str());
    EXPECT_EQ(global(FF_GET_PARAMETER_TYPE, fromUInt(i)).UIntValue, p.type);
    const FFMixed defaultValue = global(FF_GET_PARAMETER_DEFAULT, fromUInt(i));
    if (p.type == FF_TYPE_TEXT) {
      ASSERT_NE(defaultValue.PointerValue, nullptr);
      EXPECT_STREQ(static_cast<const char*>(defaultValue.PointerValue), p.defaultText.c_str());
    } else {
      // Defaults are compared as the bit patterns of the float, so the stored value must match
      // exactly.
      EXPECT_EQ(defaultValue.UIntValue, fromFloat(p.defaultValue).UIntValue)
          << "default " << host::asFloat(defaultValue) << ", expected " << p.defaultValue;
    }
    EXPECT_EQ(global(FF_GET_PARAMETER_USAGE, fromUInt(i)).UIntValue, FF_USAGE_STANDARD);

    // Both bounds start at -7, so the 0 and 1 checks pass only if the call wrote them.
    GetRangeStruct range{i, -7.0f, -7.0f};
    EXPECT_EQ(global(FF_GET_RANGE, fromPointer(&range)).UIntValue, FF_SUCCESS);
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 1.0f);

    // The buffer is zeroed and offered one byte short, so its last byte stays NUL and EXPECT_STREQ
    // reads a terminated string whatever is written.
    char group[32];
    std::memset(group, 0, sizeof group);
    GetParamGroupStruct groupQuery{i, {group, sizeof group - 1}};
    EXPECT_EQ(global(FF_GET_PARAM_GROUP, fromPointer(&groupQuery)).UIntValue, FF_SUCCESS);
    EXPECT_STREQ(group, p.group.c_str());

    if (p.type != FF_TYPE_OPTION) continue;
    const uint32_t elements = static_cast<uint32_t>(p.elements.size());
    ASSERT_EQ(global(FF_GET_NUM_PARAMETER_ELEMENTS, fromUInt(i)).UIntValue, elements);
    // The loop runs one index past the last element, to check that an index equal to the count
    // answers null.
    for (uint32_t e = 0; e <= elements; ++e) {
      GetParameterElementStruct element{i, e};
      const FFMixed elementName = global(FF_GET_PARAMETER_ELEMENT_NAME, fromPointer(&element));
      if (e == elements) {
        EXPECT_EQ(elementName.PointerValue, nullptr) << "element index = element count";
        continue;
      }
      ASSERT_NE(elementName.PointerValue, nullptr) << "element " << e;
      EXPECT_STREQ(static_cast<const char*>(elementName.PointerValue), p.elements[e].c_str());
      const FFMixed value = global(FF_GET_PARAMETER_ELEMENT_VALUE, fromPointer(&element));
      // Each element's value is its index as a float: element 2 answers the bits of 2.0f.
      EXPECT_EQ(value.UIntValue, fromFloat(static_cast<float>(e)).UIntValue) << "element " << e;
    }
  }
}

TEST_P(GlobalQueries, ParameterIdEqualToCountIsRejected) {
  // count() is the first id past the table.
  EXPECT_EQ(global(FF_GET_PARAMETER_TYPE, fromUInt(count())).UIntValue, FF_FAIL);
  EXPECT_EQ(global(FF_GET_PARAMETER_NAME, fromUInt(count())).PointerValue, nullptr);
  GetParameterElementStruct element{count(), 0};
  EXPECT_EQ(global(FF_GET_PARAMETER_ELEMENT_NAME, fromPointer(&element)).PointerValue, nullptr);
}

// Every struct-taking global call given a null pointer answers with failure and no crash.
TEST_P(GlobalQueries, NullPointersAreRejected) {
  struct Case {
    uint32_t code;
    bool answersPointer;  // a pointer result fails as null, any other as FF_FAIL
  };
  const Case cases[] = {
      {FF_GET_RANGE, false},
      {FF_GET_PARAMETER_ELEMENT_NAME, true},
      {FF_GET_PARAMETER_ELEMENT_VALUE, false},
      {FF_GET_PARAM_GROUP, false},
      {FF_GET_THUMBNAIL, false},
      {FF_INSTANTIATE_GL, false},
  };
  for (const Case& c : cases) {
    // Each code gets a null pointer as its input.
    const FFMixed result = global(c.code, fromPointer(nullptr));
    if (c.answersPointer) {
      EXPECT_EQ(result.PointerValue, nullptr) << host::functionName(c.code);
    } else {
      EXPECT_EQ(result.UIntValue, FF_FAIL) << host::functionName(c.code);
    }
  }
  // A struct that is present but holds a null buffer must fail as well.
  GetParamGroupStruct noBuffer{0, {nullptr, 16}};
  EXPECT_EQ(global(FF_GET_PARAM_GROUP, fromPointer(&noBuffer)).UIntValue, FF_FAIL) << "null group buffer";
}

TEST_P(GlobalQueries, UnknownAndRetiredCodesFail) {
  for (uint32_t code : {1u, 3u, 11u, 12u, 14u, 24u, 30u, 37u, 43u, 48u, 51u, 200u, 0xFFFFFFFFu}) {
    EXPECT_EQ(global(code).UIntValue, FF_FAIL) << "code " << code;
  }
}

TEST_P(GlobalQueries, ThumbnailIsAbsent) {
  // Width and height start at 7, so the test sees that the failing call sets them to 0.
  GetThumbnailStruct thumbnail{7, 7, nullptr};
  EXPECT_EQ(global(FF_GET_THUMBNAIL, fromPointer(&thumbnail)).UIntValue, FF_FAIL);
  EXPECT_EQ(thumbnail.width, 0u);
  EXPECT_EQ(thumbnail.height, 0u);
}

// A real host initialises first, so only the instance's own texts arrive at instantiation.
TEST_P(GlobalQueries, LogTextsOfInstantiation) {
  ASSERT_EQ(library->initialise(), FF_SUCCESS);
  // Logs of initialise are discarded here, so only the logs of instantiation are compared.
  host::takeLogs();
  const std::unique_ptr<host::Instance> instance = instantiate();
  // Rows marked initGlFails expect no instance.
  EXPECT_EQ(instance != nullptr, !row().initGlFails);
  EXPECT_EQ(host::takeLogs(), row().instantiationLogs);
}

TEST_P(GlobalQueries, ExportsOnlyTheEntryPoints) {
  // nm -D --defined-only lists the dynamic symbols the library defines, one per line as address,
  // kind and name.
  const std::string command = std::string(TEMVO_NM) + " -D --defined-only " + libraryPath(row());
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  char address[64], kind[8], symbol[256];
  while (std::fscanf(pipe.get(), "%63s %7s %255s", address, kind, symbol) == 3) symbols.insert(symbol);
  // Exactly these two symbols may be exported.
  EXPECT_EQ(symbols, (std::set<std::string>{"SetLogCallback", "plugMain"}));
}

// One run of the suite per row of allRows, named by rowName.
INSTANTIATE_TEST_SUITE_P(Rows, GlobalQueries, testing::ValuesIn(allRows()), rowName);

}  // namespace
}  // namespace temvo::conformance
