// JPEG through the libjpeg API. libjpeg reports errors by calling back; the
// callback jumps back to the step that called the library, which then
// raises, so no C++ exception ever crosses a libjpeg frame.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/imageio/codecs.h"
#include "platform/imageio/coded_data.h"
#include "platform/imageio/imageio.h"

namespace ol::imageio {

namespace {

// Rows handed to libjpeg per call.
constexpr int kRowBatch = 16;
// Every scan of a progressive file walks all its blocks, so a small file of
// many scans costs minutes; real files have a dozen.
constexpr int kMaxScans = 200;

struct ErrorTrap {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Warnings are dropped, except that data ending early, at the end of the
// file or at a marker, is an error: a truncated file must not pass for a
// whole picture.
void OnMessage(j_common_ptr info, int level) {
  int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) JumpBack(info);
}

void StopAfterTooManyScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxScans) return;
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  std::snprintf(trap->message, sizeof trap->message, "the file has more than %d scans", kMaxScans);
  std::longjmp(trap->jump, 1);
}

void InstallTrap(ErrorTrap& trap, j_common_ptr info) {
  info->err = jpeg_std_error(&trap.mgr);
  trap.mgr.error_exit = JumpBack;
  trap.mgr.emit_message = OnMessage;
  trap.message[0] = '\0';
}

std::uint8_t Div255(int v) { return std::uint8_t((v + 127) / 255); }

// CMYK as Adobe writes it stores each ink inverted (0 = full ink).
void CmykToBgr(const JSAMPLE* cmyk, Bgr* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x, cmyk += 4) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[x] = Bgr{Div255(y * k), Div255(m * k), Div255(c * k)};
  }
}

class JpegReader {
 public:
  explicit JpegReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    InstallTrap(trap_, reinterpret_cast<j_common_ptr>(&info_));
  }
  ~JpegReader() { jpeg_destroy_decompress(&info_); }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  void readHeader() {
    if (setjmp(trap_.jump)) fail();
    jpeg_create_decompress(&info_);
    info_.progress = &scanLimit_;
    jpeg_mem_src(&info_, bytes_.data(), static_cast<unsigned long>(bytes_.size()));
    jpeg_read_header(&info_, TRUE);
    cmyk_ = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
    info_.out_color_space = cmyk_ ? JCS_CMYK : JCS_EXT_BGR;
  }
  int width() const { return int(info_.image_width); }
  int height() const { return int(info_.image_height); }

  // A Huffman code takes at least a bit, and every block of every component
  // has its DC coefficient coded. Arithmetic coding has no such floor, so
  // there a picture, or the coefficients of a multi-scan file, that would
  // take far more memory than the file is refused. A multi-scan file is
  // read whole into its coefficients before any pixel comes out, so it is
  // also refused when those would cost far more than the file, or its
  // scans would walk far more blocks than its data can account for.
  void checkDataIsPresent() {
    const std::int64_t blocks = blocksOf([](const jpeg_component_info&) { return true; });
    const std::int64_t codedBytes = std::int64_t(JpegEntropyCodedBytes(bytes_));
    if (!info_.arith_code && codedBytes * 8 < blocks)
      raiseBadPicture("Cannot read the JPEG picture: the picture data is missing or cut off");
    constexpr std::int64_t kCoefficientBytes = DCTSIZE2 * sizeof(JCOEF);
    const bool multiScan = jpeg_has_multiple_scans(&info_);
    const std::int64_t picture = PictureBytes(width(), height()), coefficients = blocks * kCoefficientBytes;
    if ((info_.arith_code && FarMoreThanTheFile(bytes_.size(), std::max(picture, coefficients))) ||
        (multiScan && FarMoreThanTheFile(bytes_.size(), coefficients)))
      raiseBadPicture("Cannot read the JPEG picture: the file is too short for the picture it declares");
    if (multiScan) checkScanWork(codedBytes);
  }

  // A multi-scan (progressive) file is read whole here, so a truncated one
  // fails before the caller takes pixel memory.
  void start() {
    if (setjmp(trap_.jump)) fail();
    jpeg_start_decompress(&info_);
  }

  // All but a multi-scan file read their data only here.
  bool readsDataWithPixels() { return !jpeg_has_multiple_scans(&info_); }

  // Entropy decoding checks the data whole; at an eighth of the size the
  // rest of the work is small.
  void startAtAnEighth() {
    info_.scale_num = 1;
    info_.scale_denom = 8;
    start();
  }

  void readAndDiscardPixels() {
    const std::size_t stride = std::size_t(info_.output_width) * info_.output_components;
    std::vector<JSAMPLE> samples(stride * kRowBatch);
    JSAMPROW rows[kRowBatch];
    for (int i = 0; i < kRowBatch; ++i) rows[i] = samples.data() + std::size_t(i) * stride;
    if (setjmp(trap_.jump)) fail();
    while (info_.output_scanline < info_.output_height) jpeg_read_scanlines(&info_, rows, kRowBatch);
    jpeg_finish_decompress(&info_);
  }

  void readPixels(Raster& r) {
    std::vector<JSAMPLE> inks(cmyk_ ? std::size_t(r.width()) * 4 * kRowBatch : 0);
    if (setjmp(trap_.jump)) fail();
    while (info_.output_scanline < info_.output_height) readBatch(r, inks.data());
    jpeg_finish_decompress(&info_);
  }

 private:
  template <class Chosen>
  std::int64_t blocksOf(Chosen chosen) const {
    std::int64_t blocks = 0;
    for (int c = 0; c < info_.num_components; ++c) {
      const jpeg_component_info& component = info_.comp_info[c];
      if (chosen(component)) blocks += std::int64_t(component.width_in_blocks) * component.height_in_blocks;
    }
    return blocks;
  }

  // Each scan walks every block of its components, whatever its data holds;
  // real files have a dozen scans and at least a few bits per block.
  void checkScanWork(std::int64_t codedBytes) const {
    constexpr std::int64_t kFreeBlocks = std::int64_t{8} << 20, kBlocksPerCodedByte = 16;
    const std::vector<std::vector<std::uint8_t>> scans = JpegScanComponents(bytes_);
    if (scans.size() > std::size_t(kMaxScans))
      raiseBadPicture("Cannot read the JPEG picture: the file has more than " + std::to_string(kMaxScans) +
                      " scans");
    std::int64_t walked = 0;
    for (const std::vector<std::uint8_t>& ids : scans)
      walked += blocksOf([&](const jpeg_component_info& component) {
        return std::find(ids.begin(), ids.end(), component.component_id) != ids.end();
      });
    if (walked > kFreeBlocks + kBlocksPerCodedByte * codedBytes)
      raiseBadPicture("Cannot read the JPEG picture: its " + std::to_string(scans.size()) +
                      " scans would take far more work than its data holds");
  }

  void readBatch(Raster& r, JSAMPLE* inks) {
    int first = int(info_.output_scanline);
    int count = std::min(kRowBatch, r.height() - first);
    JSAMPROW rows[kRowBatch];
    for (int i = 0; i < count; ++i)
      rows[i] = cmyk_ ? inks + std::size_t(i) * r.width() * 4
                      : reinterpret_cast<JSAMPROW>(r.scanLine(first + i));
    int got = int(jpeg_read_scanlines(&info_, rows, JDIMENSION(count)));
    if (got == 0) raiseBadPicture("Cannot read the JPEG picture: no rows decoded");
    if (cmyk_)
      for (int i = 0; i < got; ++i) CmykToBgr(rows[i], r.scanLine(first + i), r.width(), info_.saw_Adobe_marker);
  }

  [[noreturn]] void fail() { raiseBadPicture(std::string("Cannot read the JPEG picture: ") + trap_.message); }

  std::span<const std::uint8_t> bytes_;
  jpeg_decompress_struct info_{};
  ErrorTrap trap_{};
  jpeg_progress_mgr scanLimit_{StopAfterTooManyScans, 0, 0, 0, 0};
  bool cmyk_ = false;
};

// Compressed bytes go straight into a growing vector.
struct VectorDestination {
  jpeg_destination_mgr mgr;
  std::vector<std::uint8_t>* out;
};

bool Grow(std::vector<std::uint8_t>& out) noexcept {
  try {
    out.resize(out.size() * 2);
    return true;
  } catch (...) {
    return false;
  }
}

void PointAtFreeSpace(VectorDestination& d, std::size_t used) {
  d.mgr.next_output_byte = d.out->data() + used;
  d.mgr.free_in_buffer = d.out->size() - used;
}

void StartDestination(j_compress_ptr info) {
  auto* d = reinterpret_cast<VectorDestination*>(info->dest);
  PointAtFreeSpace(*d, 0);
}

boolean GrowDestination(j_compress_ptr info) {
  auto* d = reinterpret_cast<VectorDestination*>(info->dest);
  std::size_t used = d->out->size();
  if (!Grow(*d->out)) ERREXIT(info, JERR_OUT_OF_MEMORY);
  PointAtFreeSpace(*d, used);
  return TRUE;
}

void EndDestination(j_compress_ptr info) {
  auto* d = reinterpret_cast<VectorDestination*>(info->dest);
  d->out->resize(d->out->size() - d->mgr.free_in_buffer);
}

class JpegWriter {
 public:
  JpegWriter() { InstallTrap(trap_, reinterpret_cast<j_common_ptr>(&info_)); }
  ~JpegWriter() { jpeg_destroy_compress(&info_); }
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;

  std::vector<std::uint8_t> encode(const Raster& r, int quality) {
    // A first guess at the compressed size; the destination doubles it as needed.
    out_.resize(std::size_t(r.width()) * r.height() / 4 + 65536);
    if (setjmp(trap_.jump)) raiseFailure(std::string("Cannot write the JPEG picture: ") + trap_.message);
    jpeg_create_compress(&info_);
    destination_ = VectorDestination{{nullptr, 0, StartDestination, GrowDestination, EndDestination}, &out_};
    info_.dest = &destination_.mgr;
    info_.image_width = JDIMENSION(r.width());
    info_.image_height = JDIMENSION(r.height());
    info_.input_components = 3;
    info_.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info_);
    jpeg_set_quality(&info_, quality, TRUE);
    jpeg_start_compress(&info_, TRUE);
    while (info_.next_scanline < info_.image_height) writeBatch(r);
    jpeg_finish_compress(&info_);
    return std::move(out_);
  }

 private:
  void writeBatch(const Raster& r) {
    int first = int(info_.next_scanline);
    int count = std::min(kRowBatch, r.height() - first);
    JSAMPROW rows[kRowBatch];
    for (int i = 0; i < count; ++i)
      rows[i] = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(r.scanLine(first + i)));
    jpeg_write_scanlines(&info_, rows, JDIMENSION(count));
  }

  jpeg_compress_struct info_{};
  ErrorTrap trap_{};
  VectorDestination destination_{};
  std::vector<std::uint8_t> out_;
};

}  // namespace

Raster DecodeJpeg(std::span<const std::uint8_t> bytes) {
  JpegReader reader(bytes);
  reader.readHeader();
  CheckDeclaredSize("JPEG", reader.width(), reader.height());
  reader.checkDataIsPresent();
  reader.start();
  if (reader.readsDataWithPixels() && FarMoreThanTheFile(bytes.size(), PictureBytes(reader.width(), reader.height()))) {
    JpegReader trial(bytes);
    trial.readHeader();
    trial.startAtAnEighth();
    trial.readAndDiscardPixels();
  }
  Raster r = PictureToFill(reader.width(), reader.height());
  reader.readPixels(r);
  return r;
}

std::vector<std::uint8_t> EncodeJpeg(const Raster& r, int quality) {
  if (r.empty()) raiseFailure("Cannot write an empty picture as JPEG");
  return JpegWriter().encode(r, quality);
}

}  // namespace ol::imageio
