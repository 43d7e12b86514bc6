#pragma once
// The input events of the random walk: each names its target by the window's
// class and the widget's class and rank in it, so that a recorded list can be
// played again on fresh windows. Choose() picks one a user could send now.
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <random>
#include <vector>

namespace ol::ui {

struct WalkEvent {
  enum class Kind { Menu, Click, DoubleClick, Drag, Key, Type };
  Kind kind = Kind::Key;
  QString window;           // the top-level window's class
  QString widget;           // the target's class (Menu: the menu bar's)
  int rank = 0;             // among the window's shown widgets of that class
  std::vector<int> items;   // Menu: the shown item's place on each level
  QStringList itemTexts;    // Menu: their texts, for the record
  QPointF at, to;           // fractions of the target's width and height
  bool fromHandle = false;  // Drag: from a slider's handle
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;  // Type: typed into the target, then Enter

  QString describe() const;
};

using WalkRandom = std::mt19937;

// Where a file dialog of the walk may read and write.
struct WalkFiles {
  QString folder;  // a temporary folder
  QString photo;   // a small photo in it
};

// An event the user could send in the program's present state: within the
// open pop-up menu or modal window, else anywhere in the shown windows.
// `modalSteps` counts the events already sent to the modal window that shows.
WalkEvent Choose(WalkRandom& random, const WalkFiles& files, int modalSteps);

// Sends the event's input; false when its target is not there or lies beneath
// a modal window.
bool Perform(const WalkEvent& event);

// The program's windows a user can reach now, in creation order.
QList<QWidget*> ShownWindows();
// A window made wholly transparent: no one sees where it lies.
bool Unseen(const QWidget* window);
QString ClassOf(const QObject* object);

}  // namespace ol::ui
