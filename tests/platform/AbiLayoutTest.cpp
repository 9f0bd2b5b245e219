// The structures that cross plugMain, field by field as a 64-bit Linux host lays them out.
#include <gtest/gtest.h>

#include <cstddef>

#include "FFGL.h"

namespace {

// One field's qualified name with its measured and expected byte offset.
struct Field {
  const char* name;
  size_t offset, expected;
};

// The name is built by stringizing, e.g. "SetParameterStruct::NewParameterValue"; the offset comes
// from offsetof on the real struct.
#define FIELD(type, member, expected) Field{#type "::" #member, offsetof(type, member), expected}

// NewParameterValue at 8 after a ParameterNumber at 0 leaves the value eight bytes apart; the
// nested row adds stringBuffer's offset (8) to maxToWrite's within its own type (8), giving 16.
TEST(AbiLayout, FieldOffsets) {
  const Field fields[] = {
      FIELD(PluginInfoStruct, APIMajorVersion, 0),
      FIELD(PluginInfoStruct, APIMinorVersion, 4),
      FIELD(PluginInfoStruct, PluginUniqueID, 8),
      FIELD(PluginInfoStruct, PluginName, 12),
      FIELD(PluginInfoStruct, PluginType, 28),
      FIELD(PluginExtendedInfoStruct, PluginMajorVersion, 0),
      FIELD(PluginExtendedInfoStruct, PluginMinorVersion, 4),
      FIELD(PluginExtendedInfoStruct, Description, 8),
      FIELD(PluginExtendedInfoStruct, About, 16),
      FIELD(PluginExtendedInfoStruct, FreeFrameExtendedDataSize, 24),
      FIELD(PluginExtendedInfoStruct, FreeFrameExtendedDataBlock, 32),
      FIELD(SetParameterStruct, ParameterNumber, 0),
      FIELD(SetParameterStruct, NewParameterValue, 8),
      FIELD(FFGLViewportStruct, height, 12),
      FIELD(FFGLTextureStruct, HardwareWidth, 8),
      FIELD(FFGLTextureStruct, Handle, 16),
      FIELD(ProcessOpenGLStruct, inputTextures, 8),
      FIELD(ProcessOpenGLStruct, HostFBO, 16),
      FIELD(GetParameterElementStruct, ElementNumber, 4),
      FIELD(SetBeatinfoStruct, barPhase, 4),
      FIELD(SetHostinfoStruct, version, 8),
      FIELD(GetRangeStruct, min, 4),
      FIELD(GetRangeStruct, max, 8),
      FIELD(GetThumbnailStruct, rgbaPixelBuffer, 8),
      FIELD(GetParamGroupStruct, stringBuffer, 8),
      Field{"GetParamGroupStruct::stringBuffer.maxToWrite",
            offsetof(GetParamGroupStruct, stringBuffer) + offsetof(decltype(GetParamGroupStruct::stringBuffer), maxToWrite),
            16},
  };
  // Every field is checked and reported by name, even after a mismatch.
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
}

// Whole sizes catch trailing padding that offsets miss: Handle at 16 in a 20-byte
// FFGLTextureStruct leaves it four bytes with nothing after.
TEST(AbiLayout, Sizes) {
  EXPECT_EQ(sizeof(FFMixed), 8u);
  EXPECT_EQ(sizeof(PluginInfoStruct), 32u);
  EXPECT_EQ(sizeof(PluginExtendedInfoStruct), 40u);
  EXPECT_EQ(sizeof(SetParameterStruct), 16u);
  EXPECT_EQ(sizeof(FFGLViewportStruct), 16u);
  EXPECT_EQ(sizeof(FFGLTextureStruct), 20u);
  EXPECT_EQ(sizeof(ProcessOpenGLStruct), 24u);
}

}  // namespace
