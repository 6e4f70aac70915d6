/*
 * Reads PNG files into RGB pixels, has SVG files turned into PNG by an outside program so that
 * they take the same path, and counts the pixels that differ from a framebuffer page.
 */
#include "tests/support/pictures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <png.h>

std::optional<RgbPicture> Read_Png_Rgb(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  // libpng's simplified reader needs a zeroed image with its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // The format must be set before the buffer is sized, as PNG_IMAGE_SIZE depends on it: 10 x 4
  // pixels in RGB take 120 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!read) return std::nullopt;
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.reserve(bytes.size() / 3);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    picture.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return picture;
}

bool Can_Rasterise_Svg() {
  return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0;
}

std::optional<RgbPicture> Rasterise_Svg(const std::string& path, int width, int height) {
  const std::string png = path + ".rasterised.png";
  // A colour of no adapter behind the picture: its own background must cover it.
  const std::string command = "rsvg-convert --background-color=#ff00ff -w " +
                              std::to_string(width) + " -h " + std::to_string(height) + " '" +
                              path + "' -o '" + png + "'";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::optional<RgbPicture> picture = Read_Png_Rgb(png);
  // The pixels are in memory by now, so the intermediate file goes whether or not it could be
  // read.
  std::filesystem::remove(png);
  return picture;
}

long Pixels_Unlike(const RgbPicture& picture, const Framebuffer& screen, int page) {
  // Equal sizes let one index i serve both the picture and the page below; -1 cannot be mistaken
  // for a count.
  if (picture.width != screen.width || picture.height != screen.height) return -1;
  long unlike = 0;
  const auto& indices = screen.pages[static_cast<std::size_t>(page)];
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    // Colours are compared, not palette indices, so two indices of the same colour count as alike.
    const Rgb& want = screen.adapter->palette[indices[i]];
    const Rgb& got = picture.pixels[i];
    if (want.r != got.r || want.g != got.g || want.b != got.b) ++unlike;
  }
  return unlike;
}
