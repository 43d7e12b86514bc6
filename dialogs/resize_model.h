#pragma once
// The resize window's numbers (the window TForm10 owns this model): the
// new size in pixels and in per cent of the source's natural size W0 x H0,
// the two bars, the aspect-ratio link and the desktop size. The texts are
// the boxes' contents; each handler is the reaction to one user change.
#include <string>

namespace ol {

struct ResizeModel {
  int W0 = 1, H0 = 1;
  std::string Edit1, Edit2;  // width and height in pixels
  std::string Edit3, Edit4;  // width and height in per cent
  int ScrollBar1 = 1, ScrollBar2 = 1;
  bool CheckBox1 = true;   // keep image ratio
  bool CheckBox2 = false;  // desktop size

  // Every box back to the natural size at 100 %, ratio kept.
  void FormActivate(int naturalWidth, int naturalHeight);
  // With the ratio kept, the other side follows: 2 the width changed, 1 the height.
  void Synchronize(int changed);
  void Edit1KeyUp();
  void Edit2KeyUp();
  void Edit3KeyUp();
  void Edit4KeyUp();
  // A bar moved by the user.
  void ScrollBar1Change(int position);
  void ScrollBar2Change(int position);
  // "Keep image ratio" ticked: the height recomputed from the width.
  void KeepRatioTicked();
  // "Desktop size" ticked on a desktop of that size.
  void DesktopSizeTicked(int desktopWidth, int desktopHeight);
  // What "OK" resizes to: boxes that are not numbers go back to W0 x H0.
  void OkSize(int& width, int& height);

  int MaxWidth() const { return 3 * W0; }
  int MaxHeight() const { return 3 * H0; }
};

}  // namespace ol
