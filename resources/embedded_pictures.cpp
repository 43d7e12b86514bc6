/*
 * Links each listed PNG into the executable's read-only data and serves it by PictureId; one
 * X-macro list drives both the assembler inclusion and the span table, so both keep the same
 * order.
 */
#include "resources/embedded_pictures.h"

// OL_PICTURE_DIR is the build folder the picture tool writes to; the files
// are listed in PictureId order.
#define OL_PICTURES(X)                                                                                      \
  X(brush_atlas) X(hatch_tiles) X(pencil_tones) X(paper_textures) X(old_paper) X(custom_brush)             \
  X(watercolour_texture) X(impasto_texture) X(pencil_strip) X(pencil_stamp) X(startup_picture) X(retouch_tip) \
  X(frame1) X(frame2) X(frame3) X(frame4) X(frame5) X(frame6) X(frame7) X(frame8) X(frame10) X(frame11) X(frame12) \
  X(frame13) X(frame14)

// Emits a 16-byte-aligned .rodata block holding the file's bytes between a start and an end label,
// and declares both with C linkage so the unmangled names match those labels.
#define OL_INCBIN(name)                                                          \
  asm(".section .rodata\n.balign 16\n"                                           \
      ".global ol_picture_" #name "\nol_picture_" #name ":\n"                    \
      ".incbin \"" OL_PICTURE_DIR "/" #name ".png\"\n"                           \
      ".global ol_picture_" #name "_end\nol_picture_" #name "_end:\n.previous"); \
  extern "C" const std::uint8_t ol_picture_##name[], ol_picture_##name##_end[];
OL_PICTURES(OL_INCBIN)

namespace ol {

namespace {
#define OL_SPAN(name) std::span<const std::uint8_t>(ol_picture_##name, ol_picture_##name##_end),
// Each span runs from a file's start label to its end label, so its size is the file's byte
// length.
const std::span<const std::uint8_t> kFiles[] = {OL_PICTURES(OL_SPAN)};
static_assert(std::size(kFiles) == kPictureCount);
}  // namespace

// The id's integer value indexes kFiles directly, so it must lie below kPictureCount.
std::span<const std::uint8_t> EmbeddedPicture(PictureId id) { return kFiles[int(id)]; }

}  // namespace ol
