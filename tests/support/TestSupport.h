// What the GL test programs share: the path of a built plug-in and a few input pictures.
// Every GL test program runs on one context for the whole process, made by GlTestMain.cpp: a
// plain 4.1 core context, or with --forward-compatible a forward-compatible one as macOS hosts
// create.
#pragma once

#include <cstdint>
#include <string>

#include "host/Image.h"

namespace temvo::test {

// build/plugins/<name>.so
std::string pluginPath(const std::string& name);
// build/test-plugins/<name>.so
std::string testPluginPath(const std::string& name);

// The image with alpha 255 everywhere.
host::Image opaque(host::Image image);
// The colour scaled by the alpha, as a host hands over a translucent frame.
host::Image premultiplied(host::Image image, uint8_t alpha);

}  // namespace temvo::test
