/*
 * Implements an RGBA image whose row 0 is the bottom row, the order glReadPixels gives, with PNG
 * and JPEG reading, PNG writing and small comparison helpers. Rows are flipped at the file
 * boundary: for PNG through a negative stride, for JPEG by copying rows in reverse. Every failure
 * throws std::runtime_error prefixed with the file's path.
 */
#include "host/Image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace temvo::host {

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {
  if (width < 0 || height < 0) throw std::invalid_argument("Image: negative size");
}

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

// libpng's simplified API: a negative row stride puts the file's top row last, so row 0 of the
// image is the bottom row.
Image readPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) fail(path, png.message);
  // Set after begin_read, which fills in the file's own format; finish_read then converts to RGBA.
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  // For a 640-pixel-wide image the stride is −2560 bytes per row.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_finish_read(&png, nullptr, image.data(), stride, nullptr)) fail(path, png.message);
  return image;
}

struct JpegErrors {
  // Must stay the first member: jpegErrorExit casts the pointer libjpeg holds back to JpegErrors.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->message);
  // Replaces libjpeg's default error exit, which ends the process, with a jump back into
  // decodeJpeg after saving the message.
  std::longjmp(errors->jump, 1);
}

// libjpeg reports errors by a long jump, so nothing with a destructor lives in this frame; the
// pixels (file order, top row first) go to the caller's vector.
bool decodeJpeg(FILE* file, std::vector<uint8_t>& pixels, int& width, int& height, JpegErrors& errors) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegErrorExit;
  // setjmp returns 0 on the way in and 1 when jpegErrorExit jumps here, which frees the decoder
  // and reports failure.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // A libjpeg-turbo colour space that yields four bytes per pixel, so each scanline fills 4 ×
  // width bytes as the buffer below is sized.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<size_t>(width) * height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW line = &pixels[static_cast<size_t>(info.output_scanline) * width * 4];
    jpeg_read_scanlines(&info, &line, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

Image readJpeg(const std::string& path) {
  // The unique_ptr closes the file on every exit, including the throws below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) fail(path, "cannot open");
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  JpegErrors errors{};
  if (!decodeJpeg(file.get(), pixels, width, height, errors)) fail(path, errors.message);
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // Row y of the image takes file row height − 1 − y, so for a height of 3, image row 0 is the
    // file's bottom row 2.
    const uint8_t* row = &pixels[static_cast<size_t>(height - 1 - y) * width * 4];
    std::copy(row, row + static_cast<size_t>(width) * 4, reinterpret_cast<uint8_t*>(&image.at(0, y)));
  }
  return image;
}

}  // namespace

Image readImage(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char magic[2] = {0, 0};
  if (!file.read(reinterpret_cast<char*>(magic), 2)) fail(path, "cannot read");
  // The first two bytes decide the decoder: 0x89 'P' starts a PNG signature, 0xFF 0xD8 a JPEG
  // start-of-image marker; file extensions play no part.
  if (magic[0] == 0x89 && magic[1] == 'P') return readPng(path);
  if (magic[0] == 0xFF && magic[1] == 0xD8) return readJpeg(path);
  fail(path, "neither PNG nor JPEG");
}

void writePng(const Image& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  // The negative stride writes image row 0 last, so the file's top row is the image's top.
  const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.data(), stride, nullptr)) {
    fail(path, png.message);
  }
}

Image resized(const Image& image, int width, int height) {
  Image out(width, height);
  // An empty source leaves the output at its default fill instead of indexing an empty image.
  if (image.empty()) return out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Nearest-neighbour sampling by integer division: scaling a width of 4 to 2 samples source x
      // = 0 and 2.
      out.at(x, y) = image.at(x * image.width() / width, y * image.height() / height);
    }
  }
  return out;
}

void setAlpha(Image& image, uint8_t alpha) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.at(x, y).a = alpha;
  }
}

int maxChannelDifference(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) {
    throw std::invalid_argument("maxChannelDifference: sizes differ");
  }
  int difference = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const Rgba& p = a.pixels()[i];
    const Rgba& q = b.pixels()[i];
    // The largest absolute difference in any channel of any pixel; 0 means the images are
    // identical.
    difference = std::max({difference, std::abs(p.r - q.r), std::abs(p.g - q.g),
                           std::abs(p.b - q.b), std::abs(p.a - q.a)});
  }
  return difference;
}

int countPixels(const Image& image, Rgba colour) {
  return static_cast<int>(std::count(image.pixels().begin(), image.pixels().end(), colour));
}

}  // namespace temvo::host
