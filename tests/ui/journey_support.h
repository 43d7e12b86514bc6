#pragma once
// The program's windows as the start-up builds them, for tests that walk a
// user's road through them with real mouse and key events. The file
// dialogs answer from the test; every other message is kept as an error.
#include <QAction>
#include <QMenu>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/ui/main_window.h"
#include "kit/ui/dialogs.h"

// Readable places and sizes in the tests' messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace ol::ui {

class TForm2;
class TForm4;

struct JourneyWindows {
  JourneyWindows();
  ~JourneyWindows();

  // Shows the main window and waits for its first idle moment, which reads
  // the settings file, and, under a window manager, for its frame.
  void start();
  // Ctrl+Q, as the user quits; true when the main window closed.
  bool quit();

  // The item of the main menu whose action has this shortcut.
  QAction* menuAction(const QKeySequence& shortcut) const;
  TForm4& parameters() const;
  TForm2& batch() const;

  std::unique_ptr<TForm1> main;
  std::vector<QString> errors, questions;
  bool answer = true;
  std::optional<QString> openAnswer;
  std::optional<SaveChoice> saveAnswer;
  QStringList pictures;
  std::optional<QString> folder;
};

// Runs the main loop for `ms` milliseconds.
void Wait(int ms);
// The window's frame as the X server has it (the widget's own may be stale).
QRect FrameOf(const QWidget& window);
// Under a window manager: waits until the window has its frame and has kept
// the same place and size for a while.
bool WaitUntilFramed(const QWidget& window);
// Clicks the middle of a widget with the left button.
void Click(QWidget* widget);

}  // namespace ol::ui
