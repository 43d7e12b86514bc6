#pragma once
// The program's icon: a pencil drawing a shaded stroke on a sheet of paper.
// Drawn here for the window icon and, by the build's icon tool, for the
// installed hicolor icons.
#include <QIcon>
#include <QImage>

namespace ol::ui {

// The icon on a transparent square of `side` pixels.
QImage DrawAppIcon(int side);

// The icon in the hicolor sizes, for the windows' title bars and task bars.
QIcon AppIcon();

inline constexpr int kAppIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace ol::ui
