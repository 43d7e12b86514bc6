#pragma once
// Sharpening and softening over 3 x 3 windows, in place or row by row.
#include "platform/raster.h"

namespace ol {

// Interior pixels: (5c - (sum of the 8 neighbours) div 8, at least 0) div 4,
// at most 255. The outer rows and columns are unchanged.
void Sharpen(Raster& bmp);

// Interior pixels: (c + 2 x (3 x 3 sum div 9)) div 3. Top and bottom rows
// average each pixel with its left and right neighbours, left and right
// columns with the pixels above and below; the corners are unchanged.
void Soften(Raster& bmp);
// Row y of Soften(src) into out, a row of src's width apart from src.
void SoftenedRow(const Raster& src, int y, Bgr* out);

}  // namespace ol
