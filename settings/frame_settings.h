#pragma once
// The frame settings: style, margin, the frame picture numbers, the
// coloured frame's tint and the triptych's panel spacing. Owned by the
// frames window in the running program (the style by the main window); the
// frame colours stay with the effect settings.
#include "raster/pictured_frame.h"
#include "resources/picture_id.h"

namespace ol {

enum FrameStyleIndex {
  kSimpleFrame,
  kLinedFrame,
  kRealisticFrame,
  kColouredFrame,
  kTriptychFrame,
  kBrushstrokeFrame,
};
constexpr int kFrameStyles = 6;

struct FrameSettings {
  int FrameStyle = kSimpleFrame;  // the settings file's reader starts from the lined frame
  int Margin = 150;               // "Margin size", the whole margin: 0..1000
  int RealisticNumber = 1;        // 1..12
  int ColouredNumber = 1;         // 1..5
  int SpareNumber = 1;            // a fourth number, never shown; the settings file keeps it
  FrameTint Tint;                 // each -255..255
  int PanelSpacing = 75;          // "Panel spacing": 0..500
};

constexpr int kMaxMargin = 1000;
constexpr int kRealisticFrames = 12;
constexpr int kColouredFrames = 5;
constexpr int kMaxTint = 255;
constexpr int kMaxPanelSpacing = 500;

// The frame pictures by number; a number outside the list gives the first.
PictureId RealisticFramePicture(int number);
PictureId ColouredFramePicture(int number);

}  // namespace ol
