/*
 * Fills the host-facing info structs from the constructor's arguments and keeps a pointer to the
 * record, so that Get can hand it out before any plug-in instance exists.
 */
#include "FFGLPluginInfo.h"

#include <algorithm>
#include <cstring>

namespace {
// Each constructor overwrites this, so Get answers the most recently constructed record, and null
// before any.
const CFFGLPluginInfo* registeredInfo = nullptr;

// Copies up to `size` characters; a text that fills the field gets no terminator.
void copyField(char* field, size_t size, const char* text) {
  // Zeroing first pads a shorter text with terminators; for example, a 4-character name in a
  // 16-byte field is followed by 12 zero bytes.
  std::memset(field, 0, size);
  std::memcpy(field, text, std::min(size, std::strlen(text)));
}
}  // namespace

CFFGLPluginInfo::CFFGLPluginInfo(FPCreateInstanceGL factory, const char* uniqueID,
                                 const char* name, uint32_t apiMajor, uint32_t apiMinor,
                                 uint32_t pluginMajor, uint32_t pluginMinor, uint32_t pluginType,
                                 const char* description, const char* about)
    : factory_(factory) {
  info_.APIMajorVersion = apiMajor;
  info_.APIMinorVersion = apiMinor;
  copyField(info_.PluginUniqueID, sizeof info_.PluginUniqueID, uniqueID);
  copyField(info_.PluginName, sizeof info_.PluginName, name);
  info_.PluginType = pluginType;
  extendedInfo_.PluginMajorVersion = pluginMajor;
  extendedInfo_.PluginMinorVersion = pluginMinor;
  extendedInfo_.Description = description;
  extendedInfo_.About = about;
  // The record is remembered only once all of its fields are filled.
  registeredInfo = this;
}

const CFFGLPluginInfo* CFFGLPluginInfo::Get() { return registeredInfo; }
