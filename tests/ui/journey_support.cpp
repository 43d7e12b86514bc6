#include "tests/ui/journey_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "automation/ui/batch_window.h"
#include "dialogs/ui/text_window.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {

void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

QRect FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameGeometry() : window.frameGeometry();
}

bool WaitUntilFramed(const QWidget& window) {
  const bool managed = QGuiApplication::platformName() == QLatin1String("xcb");
  QRect last;
  QElapsedTimer still;
  still.start();
  return RunUntil(
      [&] {
        const QRect now = FrameOf(window);
        if (now != last) {
          last = now;
          still.restart();
        }
        const bool framed =
            !managed || window.windowFlags().testFlag(Qt::FramelessWindowHint) || now != window.geometry();
        return window.isVisible() && framed && still.elapsed() > 300;
      },
      10000);
}

void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

JourneyWindows::JourneyWindows() {
  DialogService& d = Dialogs();
  d.ask = [this](const QString& text, const QString&, QMessageBox::Icon) {
    questions.push_back(text);
    return answer;
  };
  d.showError = [this](const QString& text) { errors.push_back(text); };
  d.inform = d.showError;
  d.askSave = [](const SaveQuestion&) { return SaveAnswer::Discard; };
  d.openPicture = [this](const QString&) { return openAnswer; };
  d.savePicture = [this](const QString&, const QString&, int) { return saveAnswer; };
  d.openPictures = [this](const QString&) { return pictures; };
  d.chooseFolder = [this](const QString&) { return folder; };
  main = std::make_unique<TForm1>();
  main->setTextWindow(new TForm9(*main));
  main->setBatchWindow(new TForm2(*main));
  main->setParametersWindow(new TForm4(*main));
}

JourneyWindows::~JourneyWindows() {
  main.reset();
  Dialogs() = DefaultDialogs();
}

void JourneyWindows::start() {
  main->show();
  main->activateWindow();
  RunUntil([&] { return !main->statusText().isEmpty(); }, 5000);
  WaitUntilFramed(*main);
}

bool JourneyWindows::quit() {
  QTest::keyClick(main.get(), Qt::Key_Q, Qt::ControlModifier);
  return RunUntil([&] { return !main->isVisible(); }, 5000);
}

QAction* JourneyWindows::menuAction(const QKeySequence& shortcut) const {
  for (QAction* action : main->menuBar()->findChildren<QAction*>())
    if (action->shortcut() == shortcut) return action;
  return nullptr;
}

TForm4& JourneyWindows::parameters() const { return *main->parametersWindow(); }
TForm2& JourneyWindows::batch() const { return *main->batchWindow(); }

}  // namespace ol::ui
