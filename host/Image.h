// RGBA8 images in GL orientation (row 0 is the bottom row), PNG/JPEG files and comparisons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace temvo::host {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Rgba& o) const { return !(*this == o); }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = Rgba{});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Rgba* data() { return pixels_.data(); }
  const Rgba* data() const { return pixels_.data(); }
  const std::vector<Rgba>& pixels() const { return pixels_; }

  bool operator==(const Image& o) const {
    return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
  }
  bool operator!=(const Image& o) const { return !(*this == o); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

// Reads a PNG or JPEG file (chosen by its first bytes); throws std::runtime_error.
Image readImage(const std::string& path);
// Writes an 8-bit RGBA PNG, top row first as files expect; throws std::runtime_error.
void writePng(const Image& image, const std::string& path);

// Nearest-neighbour resampling to another size.
Image resized(const Image& image, int width, int height);
void setAlpha(Image& image, uint8_t alpha);
// Largest absolute difference of any channel of any pixel; throws std::invalid_argument when the
// sizes differ.
int maxChannelDifference(const Image& a, const Image& b);
// Number of pixels equal to the colour.
int countPixels(const Image& image, Rgba colour);

}  // namespace temvo::host
