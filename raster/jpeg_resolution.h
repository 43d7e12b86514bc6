#pragma once
// The picture's resolution as JPEG files carry it: the density fields of the
// JFIF header, read from and patched into the file's bytes directly.
#include <cstdint>
#include <span>
#include <string>

namespace ol {

constexpr int kDefaultDpi = 72;

// The X density of the JFIF header found in the first 50 bytes, limited to
// 72..2400 whatever its units say; 72 when there is no header or the file
// ends before the density. A file that cannot be opened raises FileIO.
int ReadJpegDensity(const std::string& fileName);

// Marks the header as dots per inch and writes the low 16 bits of dpi as
// both densities, in place. A file without a whole header is left alone.
void WriteJpegDensity(const std::string& fileName, int dpi);
// The same on a JPEG held in memory, before it is written.
void WriteJpegDensity(std::span<std::uint8_t> jpeg, int dpi);

}  // namespace ol
