/*
 * Writes one page as a palette PNG through libpng's simplified API: the adapter's palette becomes
 * the colour map, and the pixels, being indices into it already, go out unconverted.
 */
#include "platform/png_writer.h"

#include <cstring>
#include <vector>

#include <png.h>

#include "platform/process.h"

PngResult Write_Png(const std::string& path, const Framebuffer& screen, int page) {
  if (PngResult usable = Check_Page(screen, page); !usable) return usable;
  const Adapter& adapter = *screen.adapter;
  std::vector<png_byte> colourMap;
  for (int i = 0; i < adapter.colours; ++i) {
    const Rgb& rgb = adapter.palette[static_cast<std::size_t>(i)];
    colourMap.insert(colourMap.end(), {rgb.r, rgb.g, rgb.b});
  }

  png_image image;
  // libpng needs the opaque pointer null and the unused fields zero before the image is used.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width);
  image.height = static_cast<png_uint_32>(screen.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(adapter.colours);

  const FpTrapsMasked masked;  // libpng's own arithmetic is none of ours
  // The 0 asks for no conversion to 8 bits; a pixel is one byte, so the row stride is the width.
  const int written = png_image_write_to_file(&image, path.c_str(), 0, screen.pages[page].data(),
                                              screen.width, colourMap.data());
  PngResult result{written != 0, written != 0 ? "" : std::string(image.message)};
  png_image_free(&image);
  if (!result.ok && result.error.empty()) result.error = "cannot write " + path;
  return result;
}
