/*
 * Decodes a whole GIF with giflib and replays its frames onto one running picture, saving a copy
 * after each. A failure to open or decode returns early with ok still false and giflib's message
 * in error. Frames that break the whole-at-origin rule are skipped, so frames and delays stay in
 * step with each other but can be shorter than the file's image count.
 */
#include "tests/support/gif_frames.h"

#include <cstring>

#include <gif_lib.h>

GifRead Read_Gif(const std::string& path) {
  GifRead read;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    read.error = GifErrorString(error);
    return read;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    // The message is read before closing, because DGifCloseFile frees the structure that holds the
    // code.
    read.error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return read;
  }
  read.width = gif->SWidth;
  read.height = gif->SHeight;
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      read.palette.push_back({c.Red, c.Green, c.Blue});
    }
  }
  // giflib files the blocks before the first frame with that frame.
  const auto find_loop = [&](int count, const ExtensionBlock* blocks) {
    for (int i = 0; i < count; ++i) {
      // The length is checked first, since the block's bytes are not a terminated string.
      if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
          std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0) {
        read.loops = true;
      }
    }
  };
  find_loop(gif->ExtensionBlockCount, gif->ExtensionBlocks);
  if (gif->ImageCount > 0) {
    find_loop(gif->SavedImages[0].ExtensionBlockCount, gif->SavedImages[0].ExtensionBlocks);
  }
  const auto size = static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height);
  std::vector<std::uint8_t> shown(size, static_cast<std::uint8_t>(gif->SBackGroundColor));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& desc = image.ImageDesc;
    if (desc.Left != 0 || desc.Top != 0 || desc.Width != read.width || desc.Height != read.height ||
        desc.ColorMap != nullptr || desc.Interlace) {
      read.everyFrameWholeAtOrigin = false;
      continue;
    }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    for (std::size_t p = 0; p < size; ++p) {
      // A transparent pixel leaves what earlier frames put there.
      if (image.RasterBits[p] != control.TransparentColor) shown[p] = image.RasterBits[p];
    }
    read.frames.push_back(shown);
    read.delays.push_back(control.DelayTime);
  }
  DGifCloseFile(gif, &error);
  read.ok = true;
  return read;
}
