#pragma once
// The program's windows as the start-up builds them, for tests that walk a
// user's road through them: menus chosen, effects picked and input boxes
// answered with real mouse and key events. File dialogs and questions
// answer from the test; every other message is kept as an error.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/ui/main_window.h"
#include "kit/ui/dialogs.h"
#include "platform/raster.h"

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
class TForm9;

// The main window with the text, batch and drawing-parameters windows.
struct JourneyWindows {
  JourneyWindows();
  ~JourneyWindows();

  // Shows the main window and waits for its first idle moment, which reads
  // the settings file, and, under a window manager, for its frame.
  void start();
  // start() with `picture` as the source and the drawing.
  void start(const Raster& picture);
  // Ctrl+Q, as the user quits; true when the main window closed.
  bool quit();

  // The item of the main menu whose action has this shortcut.
  QAction* menuAction(const QKeySequence& shortcut) const;
  Program& program() const { return main->program(); }
  TForm4& parameters() const;
  TForm2& batch() const;
  TForm9& text() const;

  std::unique_ptr<TForm1> main;
  std::vector<QString> errors, questions;
  bool answer = true;
  // The picture dialogs' answers.
  std::optional<QString> openAnswer;
  std::optional<SaveChoice> saveAnswer;
  QStringList pictures;
  std::optional<QString> folder;
  // The answers of the dialogs of other files (scripts, presets).
  std::optional<QString> openFileAnswer, saveFileAnswer;
  // What the user does in a modal window once it shows.
  std::function<void(QDialog&)> inModal = [](QDialog& d) { d.reject(); };
};

// Runs the main loop for `ms` milliseconds.
void Wait(int ms);
// The window's frame as the X server has it (the widget's own may be stale).
QRect FrameOf(const QWidget& window);
// Under a window manager: waits until the window has its frame and has kept
// the same place and size for a while.
bool WaitUntilFramed(const QWidget& window);
// A left click in the middle of the widget, or at `at`.
void ClickOn(QWidget* widget);
void ClickOn(QWidget* widget, QPoint at);
// Clicks the bar's menu titled path[0], then each item of the path in turn
// (sub-menus open on the way); the last item is chosen.
void ChooseMenu(QMenuBar* bar, const QStringList& path);
// Clicks the item of an open (or opening) pop-up menu.
void ChooseInMenu(QMenu* menu, const QString& item);
// Opens the effect chooser and clicks the row of the effect list.
void ChooseEffect(TForm4& form4, int row);
// The next input boxes are answered by typing each text and Enter.
void AnswerInputBoxes(const QStringList& answers);
// The push button showing `text` among the window's children.
QPushButton* ButtonNamed(QWidget& window, const QString& text);

}  // namespace ol::ui
