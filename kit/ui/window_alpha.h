#pragma once
// A window's alpha 0..255, where the windowing system can blend windows;
// elsewhere (the offscreen platform of the tests) nothing happens.
class QWidget;

namespace ol::ui {

void SetWindowAlpha(QWidget* window, int alpha);

}  // namespace ol::ui
