#pragma once
// The program's windows as the start-up builds them, and the user's hand on
// them: menus chosen, effects picked and input boxes answered with real
// mouse and key events. File dialogs and questions answer from the test;
// every other message is kept as an error.
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/main_window.h"
#include "platform/raster.h"

namespace ol::ui {

class TForm2;
class TForm4;
class TForm9;

namespace road {

struct Windows {
  // The main window with the text, batch and drawing-parameters windows,
  // `picture` as its source and drawing; shown, its first idle moment past.
  explicit Windows(const Raster& picture);
  ~Windows();

  Program& program() { return main->program(); }

  std::unique_ptr<TForm1> main;
  TForm2* form2 = nullptr;
  TForm4* form4 = nullptr;
  TForm9* form9 = nullptr;
  std::vector<QString> errors, questions;
  bool answer = true;
  std::optional<QString> openAnswer, saveAnswer;
  // What the user does in a modal window once it shows.
  std::function<void(QDialog&)> inModal = [](QDialog& d) { d.reject(); };
};

// Runs the main loop for `ms` milliseconds.
void Pause(int ms);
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

}  // namespace road
}  // namespace ol::ui
