/*
 * Copies pictures into one another and saves them as 8-bit RGBA PNG files. Saving writes to a
 * ".part" file and renames it at the end, so a failure leaves an existing picture in place.
 */
#include "tools/fonts/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace fonttool {

// Overwrites pixels, alpha included, without blending. Nothing is clipped: `from` must fit wholly
// inside this image at (x, y).
void Image::paste(const Image& from, int x, int y) {
  for (int row = 0; row < from.height; ++row) {
    std::memcpy(pixel(x, y + row), from.pixel(0, row), static_cast<size_t>(from.width) * 4);
  }
}

void writePng(const Image& image, const std::filesystem::path& file) {
  auto partial = file;
  partial += ".part";
  // Closes the file on the throwing paths too.
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(partial.c_str(), "wb"), &std::fclose);
  if (!out) throw std::runtime_error("cannot write " + partial.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start");
  }
  // With no error handler given, libpng reports a failure in the calls below by jumping back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + partial.string());
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int row = 0; row < image.height; ++row) {
    png_write_row(png, image.pixel(0, row));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data is pushed out and checked before the rename can replace the old file.
  if (std::fflush(out.get()) != 0) throw std::runtime_error("cannot write " + partial.string());
  out.reset();
  std::filesystem::rename(partial, file);
}

}  // namespace fonttool
