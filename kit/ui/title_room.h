#pragma once
// The width a window needs for its title beside the title bar's icon and
// buttons, so that the window manager does not cut the title.

class QWidget;

namespace ol::ui {

int TitleRoom(const QWidget& window);

}  // namespace ol::ui
