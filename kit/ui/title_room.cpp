#include "kit/ui/title_room.h"

#include <QFontMetrics>
#include <QWidget>

namespace ol::ui {

namespace {
constexpr int kTitleButtonsRoom = 140;  // the icon, three buttons and their margins
}  // namespace

int TitleRoom(const QWidget& window) {
  if (window.windowTitle().isEmpty()) return 0;
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kTitleButtonsRoom;
}

}  // namespace ol::ui
