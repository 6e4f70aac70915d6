#include "pictures/gif_writer.h"

#include <algorithm>
#include <array>
#include <bitset>

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include "platform/process.h"

namespace {

WriteResult Failed(int error) {
  const char* reason = GifErrorString(error);
  return {false, reason != nullptr ? reason : "GIF error " + std::to_string(error)};
}

}  // namespace

void GifWriter::Closer::operator()(GifFileType* file) const {
  const FpTrapsMasked masked;
  int error = 0;
  EGifCloseFile(file, &error);
}

GifWriter::GifWriter() = default;
GifWriter::~GifWriter() = default;

WriteResult GifWriter::Open(const std::string& path, const Adapter& adapter, int width,
                            int height) {
  file_.reset();
  const FpTrapsMasked masked;  // giflib's own arithmetic is none of ours
  // Made as any file the user writes is (giflib's own opening makes it
  // readable by the owner alone).
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return {false, System_Reason()};
  int error = 0;
  GifFileType* opened = EGifOpenFileHandle(fd, &error);
  if (opened == nullptr) {
    close(fd);
    return Failed(error);
  }
  file_.reset(opened);
  colours_ = adapter.colours;
  width_ = width;
  height_ = height;
  frames_ = 0;
  shown_.clear();

  // The adapter's colours are a power of two, as a GIF colour table is.
  std::array<GifColorType, 16> colours{};
  for (int i = 0; i < adapter.colours; ++i) {
    const Rgb& rgb = adapter.palette[static_cast<std::size_t>(i)];
    colours[static_cast<std::size_t>(i)] = {rgb.r, rgb.g, rgb.b};
  }
  ColorMapObject* map = GifMakeMapObject(adapter.colours, colours.data());
  if (map == nullptr) return Failed(E_GIF_ERR_NOT_ENOUGH_MEM);
  EGifSetGifVersion(file_.get(), true);
  const int described = EGifPutScreenDesc(file_.get(), width, height, 8, 0, map);
  GifFreeMapObject(map);
  // Played in a loop, for ever: the application block browsers read.
  static constexpr std::array<GifByteType, 3> loopForever = {1, 0, 0};
  if (described == GIF_ERROR ||
      EGifPutExtensionLeader(file_.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(file_.get(), 11, "NETSCAPE2.0") == GIF_ERROR ||
      EGifPutExtensionBlock(file_.get(), 3, loopForever.data()) == GIF_ERROR ||
      EGifPutExtensionTrailer(file_.get()) == GIF_ERROR) {
    return Failed(file_->Error);
  }
  return {true, ""};
}

WriteResult GifWriter::Add_Frame(std::span<const std::uint8_t> page, int delayCentiseconds) {
  if (!file_) return {false, "no GIF file open"};
  const auto size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (page.size() != size) return {false, "a frame must have the page's size"};

  // A pixel that did not change since the last frame travels as the frame's
  // transparent colour, one that none of the changed pixels takes: long runs
  // of one index, which LZW codes in almost nothing. When every colour is
  // taken the frame is written whole.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delayCentiseconds, NO_TRANSPARENT_COLOR};
  coded_.assign(page.begin(), page.end());
  if (!shown_.empty()) {
    std::bitset<256> taken;
    for (std::size_t i = 0; i < size; ++i) {
      if (page[i] != shown_[i]) taken.set(page[i]);
    }
    for (int colour = 0; colour < colours_; ++colour) {
      if (!taken.test(static_cast<std::size_t>(colour))) {
        control.TransparentColor = colour;
        break;
      }
    }
    if (control.TransparentColor != NO_TRANSPARENT_COLOR) {
      const auto transparent = static_cast<std::uint8_t>(control.TransparentColor);
      for (std::size_t i = 0; i < size; ++i) {
        if (page[i] == shown_[i]) coded_[i] = transparent;
      }
    }
  }
  shown_.assign(page.begin(), page.end());

  const FpTrapsMasked masked;
  std::array<GifByteType, 4> extension{};
  EGifGCBToExtension(&control, extension.data());
  if (EGifPutExtension(file_.get(), GRAPHICS_EXT_FUNC_CODE, extension.size(), extension.data()) ==
          GIF_ERROR ||
      EGifPutImageDesc(file_.get(), 0, 0, width_, height_, false, nullptr) == GIF_ERROR ||
      EGifPutLine(file_.get(), coded_.data(), static_cast<int>(size)) == GIF_ERROR) {
    return Failed(file_->Error);
  }
  ++frames_;
  return {true, ""};
}

WriteResult GifWriter::Close() {
  if (!file_) return {false, "no GIF file open"};
  const FpTrapsMasked masked;
  int error = 0;
  const int closed = EGifCloseFile(file_.release(), &error);
  if (closed == GIF_ERROR) return Failed(error);
  return {true, ""};
}
