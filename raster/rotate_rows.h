#pragma once
// Copies source pixels picked by index into a destination row, eight at a
// time where the processor has 256-bit integer vectors.
#include <cstdint>

#include "platform/raster.h"

namespace ol {

// Vector kernel in use; tests turn it off to check the plain loop.
inline bool vectorRotateRows = true;

// out[i] := in[index[i]], or white where index[i] < 0, for i < n; `pixels`
// is the source's pixel count. Writes nothing past out[n - 1].
void CopyPickedPixels(const Bgr* in, std::int64_t pixels, const std::int32_t* index, int n, Bgr* out);

}  // namespace ol
