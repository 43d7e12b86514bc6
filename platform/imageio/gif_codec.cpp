// GIF through giflib: the first frame on a white canvas of the logical
// screen's size (grown to hold the frame), its transparent index white.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/imageio/codecs.h"
#include "platform/imageio/coded_data.h"
#include "platform/imageio/imageio.h"

namespace ol::imageio {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The message names the format and gives the reason.
[[noreturn]] void Fail(const std::string& why) { raiseBadPicture("Cannot read the GIF picture: " + why); }
[[noreturn]] void FailWithCode(int code) {
  // Codes that giflib has no text for are reported by number.
  const char* text = GifErrorString(code);
  Fail(text ? text : "error " + std::to_string(code));
}

struct MemoryInput {
  Bytes bytes;
  std::size_t at = 0;
};

// giflib's input callback: copies up to count bytes from the current position, fewer at the end of
// the data, and returns how many; a negative count copies nothing.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  std::size_t n = std::min(std::size_t(std::max(count, 0)), in->bytes.size() - in->at);
  if (n > 0) std::memcpy(out, in->bytes.data() + in->at, n);
  in->at += n;
  return int(n);
}

class GifReader {
 public:
  // DGifOpen reads the start of the file through ReadFromMemory; on failure it gives only an error
  // code.
  explicit GifReader(Bytes bytes) : input_{bytes} {
    int error = 0;
    gif_ = DGifOpen(&input_, ReadFromMemory, &error);
    if (!gif_) FailWithCode(error);
  }
  // Closing frees giflib's state; an error on closing has nothing left to affect.
  ~GifReader() {
    int error = 0;
    DGifCloseFile(gif_, &error);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;

  // Walks up to the first image, keeping the transparent index given for it.
  void findFirstFrame() {
    // Records before the first image are read in order; only extensions are kept, for their
    // transparency.
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      check(DGifGetRecordType(gif_, &type));
      if (type == IMAGE_DESC_RECORD_TYPE) break;
      if (type == TERMINATE_RECORD_TYPE) Fail("the file holds no picture");
      if (type == EXTENSION_RECORD_TYPE) readExtension();
    }
    check(DGifGetImageDesc(gif_));
    const GifImageDesc& frame = gif_->Image;
    // A frame with no pixels, or with no colour table of its own or of the screen, cannot be
    // painted.
    if (frame.Width <= 0 || frame.Height <= 0) Fail("the first frame is empty");
    if (!frame.ColorMap && !gif_->SColorMap) Fail("the file has no colour table");
  }

  // The frame's data sub-blocks, which follow its descriptor, must all be
  // in the file and able to hold its pixels.
  void checkDataIsPresent() const {
    // input_.at is where giflib stopped reading after the descriptor. A 100 by 100 frame needs
    // 10000 pixels: 10 data bytes bound 29533 and pass, but one byte bounds 15 + 4096 = 4111 and
    // fails.
    std::optional<std::size_t> data = GifFrameDataBytes(input_.bytes, input_.at);
    if (!data || MostLzwPixels(*data) < std::int64_t(gif_->Image.Width) * gif_->Image.Height)
      Fail("the picture data is missing or cut off");
  }

  // The canvas covers both the screen and the frame: a screen 100 wide with a frame at left 90 and
  // 20 wide gives 110.
  std::int64_t width() const { return std::max<std::int64_t>(gif_->SWidth, gif_->Image.Left + gif_->Image.Width); }
  std::int64_t height() const { return std::max<std::int64_t>(gif_->SHeight, gif_->Image.Top + gif_->Image.Height); }

  // Only the frame's pixels are defined; the rest of the canvas stays white.
  std::int64_t framePixels() const { return std::int64_t(gif_->Image.Width) * gif_->Image.Height; }

  // Decodes the frame without keeping it, so that data failing late costs
  // no more than a row.
  void readAndDiscardRows() {
    std::vector<GifPixelType> row(std::size_t(gif_->Image.Width));
    // Rows are read in stored order into one reused buffer.
    forEachStoredRow([&](int) { check(DGifGetLine(gif_, row.data(), gif_->Image.Width)); });
  }

  void paint(Raster& r) {
    fillPalette();
    const GifImageDesc& frame = gif_->Image;
    std::vector<GifPixelType> row(std::size_t(frame.Width));
    forEachStoredRow([&](int y) {
      check(DGifGetLine(gif_, row.data(), frame.Width));
      // The frame lies inside the canvas because width() and height() grew to hold it.
      Bgr* dst = r.scanLine(frame.Top + y) + frame.Left;
      // A pixel is a byte, so it always indexes one of the 256 palette entries.
      for (int x = 0; x < frame.Width; ++x) dst[x] = palette_[row[std::size_t(x)]];
    });
  }

 private:
  void check(int result) const {
    // giflib keeps the code of its last failure in Error.
    if (result == GIF_ERROR) FailWithCode(gif_->Error);
  }

  void readExtension() {
    int code = 0;
    GifByteType* block = nullptr;
    check(DGifGetExtension(gif_, &code, &block));
    // In a graphics control block, byte 0 is its length, bit 0 of byte 1 says whether there is a
    // transparent index and byte 4 is that index; a later block overrides an earlier one, and the
    // remaining sub-blocks are drained.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) transparent_ = (block[1] & 1) ? block[4] : -1;
    while (block) check(DGifGetExtensionNext(gif_, &block));
  }

  // Indices past the colour table are black; the transparent one is white.
  void fillPalette() {
    // The frame's own table is used before the screen's, and at most 256 entries are taken.
    const ColorMapObject* map = gif_->Image.ColorMap ? gif_->Image.ColorMap : gif_->SColorMap;
    int count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < count; ++i) {
      const GifColorType& c = map->Colors[i];
      palette_[std::size_t(i)] = Bgr{c.Blue, c.Green, c.Red};
    }
    // The transparent index becomes white even when it lies past the table.
    if (transparent_ >= 0) palette_[std::size_t(transparent_)] = kWhite;
  }

  template <class Visit>
  void forEachStoredRow(Visit visit) const {
    const GifImageDesc& frame = gif_->Image;
    if (!frame.Interlace) {
      for (int y = 0; y < frame.Height; ++y) visit(y);
      return;
    }
    // Interlaced frames store rows 0, 8, 16..., then 4, 12..., then 2, 6..., then 1, 3...; visit
    // is given the row each stored line belongs to.
    static constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kPassStart[pass]; y < frame.Height; y += kPassStep[pass]) visit(y);
  }

  MemoryInput input_;
  GifFileType* gif_ = nullptr;
  int transparent_ = -1;
  std::array<Bgr, 256> palette_{};
};

}  // namespace

// Each check runs before the canvas is taken: size, share of defined pixels, presence of enough
// data, and for a small file with a large picture a full trial decode.
Raster DecodeGif(Bytes bytes) {
  GifReader reader(bytes);
  reader.findFirstFrame();
  const std::int64_t width = reader.width(), height = reader.height();
  CheckDeclaredSize("GIF", width, height);
  CheckMostlyDefined("GIF", reader.framePixels(), width, height);
  reader.checkDataIsPresent();
  if (FarMoreThanTheFile(bytes.size(), PictureBytes(width, height))) {
    // The trial runs on a second reader from the file's start, because reading moves forward only
    // and reader must stay at the frame for paint.
    GifReader trial(bytes);
    trial.findFirstFrame();
    trial.readAndDiscardRows();
  }
  // The frame's pixels are painted over the white canvas.
  Raster r = PictureToFill(width, height);
  reader.paint(r);
  return r;
}

}  // namespace ol::imageio
