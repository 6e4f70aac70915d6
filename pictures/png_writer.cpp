#include "pictures/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/process.h"

namespace {

struct FileCloser {
  // The unique_ptr is the FILE's owner; what could still fail at closing was
  // flushed and checked before.
  void operator()(std::FILE* file) const {
    std::fclose(file);  // NOLINT(cppcoreguidelines-owning-memory)
  }
};

}  // namespace

PngResult Write_Png(const std::string& path, const Framebuffer& screen, int page) {
  if (PngResult usable = Check_Page(screen, page); !usable) return usable;
  const Adapter& adapter = *screen.adapter;
  std::vector<png_byte> colourMap;
  for (int i = 0; i < adapter.colours; ++i) {
    const Rgb& rgb = adapter.palette[static_cast<std::size_t>(i)];
    colourMap.insert(colourMap.end(), {rgb.r, rgb.g, rgb.b});
  }

  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width);
  image.height = static_cast<png_uint_32>(screen.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(adapter.colours);

  // The file is opened here, not by libpng, whose own opening removes the
  // file when a write fails: the path may name what is not ours to remove
  // (a device, a file of the user's on a full disk).
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return {false, System_Reason()};
  const FpTrapsMasked masked;  // libpng's own arithmetic is none of ours
  const int written = png_image_write_to_stdio(&image, file.get(), 0, screen.pages[page].data(),
                                               screen.width, colourMap.data());
  PngResult result{written != 0, written != 0 ? "" : std::string(image.message)};
  png_image_free(&image);
  // What stdio still holds reaches the file only now: a full disk shows here.
  if (result.ok && (std::fflush(file.get()) != 0 || std::ferror(file.get()) != 0)) {
    result = {false, std::strerror(errno)};
  }
  if (!result.ok && result.error.empty()) result.error = "cannot write " + path;
  return result;
}
