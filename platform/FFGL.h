// The FFGL 2.1 binary interface: result codes, function codes and the structures that cross
// plugMain. Plain data only, shared by the plug-in layer and by our headless host.
#pragma once

#include <cstdint>

using FFUInt32 = uint32_t;
using FFResult = uint32_t;
using GLuintABI = uint32_t;

// One value carries either a 32-bit integer or a pointer through plugMain, and the function code
// decides which member is meant. On 64-bit builds the pointer is wider, so writing UIntValue alone
// leaves the remaining bytes as they were; fromUInt in FFGLMain.cpp clears PointerValue first for
// that reason.
union FFMixed {
  uint32_t UIntValue;
  void* PointerValue;
};

using FFPlugMainFn = FFMixed (*)(uint32_t functionCode, FFMixed inputValue, void* instanceID);
using FFLogCallback = void (*)(char* text);
using FFSetLogCallbackFn = void (*)(FFLogCallback callback);

constexpr FFResult FF_SUCCESS = 0;
// All bits set, so it differs from FF_SUCCESS and from the small flags and counts that answers
// carry as integers.
constexpr FFResult FF_FAIL = 0xFFFFFFFF;
constexpr uint32_t FF_TRUE = 1;
constexpr uint32_t FF_FALSE = 0;
// Same values as FF_TRUE and FF_FALSE, so either pair can answer a yes/no query.
constexpr uint32_t FF_SUPPORTED = 1;
constexpr uint32_t FF_UNSUPPORTED = 0;

// Values for PluginInfoStruct::PluginType.
constexpr uint32_t FF_EFFECT = 0;
constexpr uint32_t FF_SOURCE = 1;
constexpr uint32_t FF_MIXER = 2;

// Inputs to FF_GET_PLUGIN_CAPS; capability() in FFGLMain.cpp answers these four and FF_FALSE for
// any other code.
constexpr uint32_t FF_CAP_SET_TIME = 5;
constexpr uint32_t FF_CAP_MINIMUM_INPUT_FRAMES = 10;
constexpr uint32_t FF_CAP_MAXIMUM_INPUT_FRAMES = 11;
constexpr uint32_t FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION = 16;

// CFFGLPlugin::GetInputStatus answers FF_INPUT_INUSE below GetMaxInputs and FF_FAIL otherwise.
constexpr uint32_t FF_INPUT_NOTINUSE = 0;
constexpr uint32_t FF_INPUT_INUSE = 1;

// globalCall reports FF_USAGE_STANDARD for every known parameter.
constexpr uint32_t FF_USAGE_STANDARD = 0;
constexpr uint32_t FF_USAGE_FFT = 1;

// Parameter types.
constexpr uint32_t FF_TYPE_BOOLEAN = 0;
constexpr uint32_t FF_TYPE_EVENT = 1;
constexpr uint32_t FF_TYPE_RED = 2;
constexpr uint32_t FF_TYPE_GREEN = 3;
constexpr uint32_t FF_TYPE_BLUE = 4;
constexpr uint32_t FF_TYPE_XPOS = 5;
constexpr uint32_t FF_TYPE_YPOS = 6;
constexpr uint32_t FF_TYPE_STANDARD = 10;
constexpr uint32_t FF_TYPE_OPTION = 11;
constexpr uint32_t FF_TYPE_BUFFER = 12;
constexpr uint32_t FF_TYPE_INTEGER = 13;
constexpr uint32_t FF_TYPE_FILE = 14;
constexpr uint32_t FF_TYPE_TEXT = 100;
constexpr uint32_t FF_TYPE_HUE = 200;
constexpr uint32_t FF_TYPE_SATURATION = 201;
constexpr uint32_t FF_TYPE_BRIGHTNESS = 202;
constexpr uint32_t FF_TYPE_ALPHA = 203;

// Function codes.
constexpr uint32_t FF_GET_INFO = 0;
// plugMain sends the 14 codes listed in isInstanceCall to an instance and treats every other code
// as global; unhandled codes answer FF_FAIL.
constexpr uint32_t FF_DEINITIALISE = 2;
constexpr uint32_t FF_GET_NUM_PARAMETERS = 4;
constexpr uint32_t FF_GET_PARAMETER_NAME = 5;
constexpr uint32_t FF_GET_PARAMETER_DEFAULT = 6;
constexpr uint32_t FF_GET_PARAMETER_DISPLAY = 7;
constexpr uint32_t FF_SET_PARAMETER = 8;
constexpr uint32_t FF_GET_PARAMETER = 9;
constexpr uint32_t FF_GET_PLUGIN_CAPS = 10;
constexpr uint32_t FF_GET_EXTENDED_INFO = 13;
constexpr uint32_t FF_GET_PARAMETER_TYPE = 15;
constexpr uint32_t FF_GET_INPUT_STATUS = 16;
constexpr uint32_t FF_PROCESS_OPENGL = 17;
constexpr uint32_t FF_INSTANTIATE_GL = 18;
constexpr uint32_t FF_DEINSTANTIATE_GL = 19;
constexpr uint32_t FF_SET_TIME = 20;
constexpr uint32_t FF_CONNECT = 21;
constexpr uint32_t FF_DISCONNECT = 22;
constexpr uint32_t FF_RESIZE = 23;
constexpr uint32_t FF_GET_NUM_PARAMETER_ELEMENTS = 31;
constexpr uint32_t FF_GET_PARAMETER_USAGE = 32;
constexpr uint32_t FF_GET_PLUGIN_SHORT_NAME = 33;
constexpr uint32_t FF_INITIALISE_V2 = 34;
constexpr uint32_t FF_GET_PARAMETER_ELEMENT_NAME = 35;
constexpr uint32_t FF_GET_PARAMETER_ELEMENT_VALUE = 36;
constexpr uint32_t FF_SET_BEATINFO = 38;
constexpr uint32_t FF_SET_HOSTINFO = 39;
constexpr uint32_t FF_SET_SAMPLERATE = 40;
constexpr uint32_t FF_GET_RANGE = 41;
constexpr uint32_t FF_GET_THUMBNAIL = 42;
constexpr uint32_t FF_ENABLE_PLUGIN_CAP = 49;
constexpr uint32_t FF_GET_PARAM_GROUP = 50;

// FF_GET_INFO answers a pointer to this record, so the record must stay valid after plugMain
// returns.
struct PluginInfoStruct {
  uint32_t APIMajorVersion;
  uint32_t APIMinorVersion;
  char PluginUniqueID[4];
  char PluginName[16];
  uint32_t PluginType;
};

struct PluginExtendedInfoStruct {
  uint32_t PluginMajorVersion;
  uint32_t PluginMinorVersion;
  const char* Description;
  const char* About;
  uint32_t FreeFrameExtendedDataSize;
  void* FreeFrameExtendedDataBlock;
};

// NewParameterValue holds a char pointer for text parameters and the bits of a float otherwise;
// setParameter picks the reading with IsTextParameter.
struct SetParameterStruct {
  uint32_t ParameterNumber;
  FFMixed NewParameterValue;
};

// InitGL, EndInitGL and Resize copy this into currentViewport.
struct FFGLViewportStruct {
  GLuintABI x, y, width, height;
};

// Width and Height are the used size, the Hardware fields the allocated size; GetMaxUV divides
// them, e.g. 640 used of 1024 allocated gives 0.625.
struct FFGLTextureStruct {
  uint32_t Width, Height;
  uint32_t HardwareWidth, HardwareHeight;
  GLuintABI Handle;
};

// inputTextures points to numInputTextures texture pointers; GetInputTexture reads only the first,
// and InputPass binds HostFBO as the target.
struct ProcessOpenGLStruct {
  uint32_t numInputTextures;
  FFGLTextureStruct** inputTextures;
  GLuintABI HostFBO;
};

// findElement rejects an ElementNumber at or past the parameter's element count.
struct GetParameterElementStruct {
  uint32_t ParameterNumber;
  uint32_t ElementNumber;
};

struct SetBeatinfoStruct {
  float bpm;
  float barPhase;
};

struct SetHostinfoStruct {
  const char* name;
  const char* version;
};

// The host fills parameterNumber; globalCall writes min 0 and max 1 for any known parameter.
struct GetRangeStruct {
  uint32_t parameterNumber;
  float min;
  float max;
};

// globalCall zeroes width and height and answers FF_FAIL.
struct GetThumbnailStruct {
  uint32_t width;
  uint32_t height;
  void* rgbaPixelBuffer;
};

// The host supplies address and maxToWrite; globalCall copies min(group length, maxToWrite) bytes,
// e.g. a 10-character group into a 4-byte buffer writes 4.
struct GetParamGroupStruct {
  uint32_t parameterNumber;
  struct {
    char* address;
    uint32_t maxToWrite;
  } stringBuffer;
};
