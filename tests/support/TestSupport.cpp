/*
 * Builds plug-in paths from the build's directory macros and derives input pictures from a host
 * image taken by value, so the caller's own image is left unchanged.
 */
#include "TestSupport.h"

namespace temvo::test {

std::string pluginPath(const std::string& name) {
  return std::string(TEMVO_PLUGIN_DIR) + "/" + name + ".so";
}

std::string testPluginPath(const std::string& name) {
  return std::string(TEMVO_TEST_PLUGIN_DIR) + "/" + name + ".so";
}

host::Image opaque(host::Image image) {
  host::setAlpha(image, 255);
  return image;
}

host::Image premultiplied(host::Image image, uint8_t alpha) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      host::Rgba& p = image.at(x, y);
      // Integer division truncates, so a channel of 200 at alpha 100 becomes 20000 / 255 = 78; the
      // product never exceeds 255 x 255, so the int arithmetic cannot overflow.
      p = {static_cast<uint8_t>(p.r * alpha / 255), static_cast<uint8_t>(p.g * alpha / 255),
           static_cast<uint8_t>(p.b * alpha / 255), alpha};
    }
  }
  return image;
}

}  // namespace temvo::test
