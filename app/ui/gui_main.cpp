#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "app/display_check.h"
#include "app/startup_order.h"
#include "app/ui/full_screen_window.h"
#include "app/ui/main_window.h"
#include "app/ui/splash_window.h"
#include "automation/ui/batch_window.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/app_icon.h"
#include "kit/ui/dialog_owner.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/pump.h"
#include "settings/ui/drawing_parameters_window.h"

using namespace ol;
using namespace ol::ui;

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt ends a start whose display cannot be reached with a fatal message and an
// abort; its warnings before that say which display it tried.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) return qtHandler(type, context, text);
  std::fputs(NoDisplayMessage("the display could not be reached").c_str(), stderr);
  std::_Exit(1);
}

void SetMenuFont() {
  int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
  QFont font = QApplication::font("QMenu");
  font.setPointSize(MenuFontPoints(dpi));
  QApplication::setFont(font, "QMenuBar");
  QApplication::setFont(font, "QMenu");
}

// Qt's Wayland plugin handles a window's frame callbacks on a thread of its
// own, under a lock of that window: a window deleted while shown can go while
// that thread holds the lock. A hidden window has no surface left to call back.
void HideEveryWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::processEvents();
}

}  // namespace

int RunGui(int argc, char** argv) {
  qtHandler = qInstallMessageHandler(EndWithoutDisplay);
  QApplication app(argc, argv);
  qInstallMessageHandler(qtHandler);
  app.setApplicationName(QStringLiteral("Ombrelucidor"));
  app.setDesktopFileName(QStringLiteral("org.ombrelucidor.Ombrelucidor"));
  app.setWindowIcon(AppIcon());
  KeepModalsOnTop();
  auto splash = std::make_unique<TSplashForm>();
  splash->show();
  splash->setPercent(QStringLiteral("0 %"));
  PumpMessages();
  SetMenuFont();

  TForm1* form1 = nullptr;
  TForm7* form7 = nullptr;
  std::vector<WindowCreation> order = CreationOrder();
  order[0].create = [&] { form1 = new TForm1; };
  order[5].create = [&] { form1->setTextWindow(new TForm9(*form1)); };
  order[7].create = [&] { form1->setBatchWindow(new TForm2(*form1)); };
  order[9].create = [&] { form1->setParametersWindow(new TForm4(*form1)); };
  order[11].create = [&] { form1->printPreview(); };
  order[12].create = [&] { form7 = new TForm7(form1); };
  CreateWindowsInOrder(
      order, [&](const std::string& label) { splash->setPercent(QString::fromStdString(label)); },
      [](const std::string& message) { Dialogs().showError(QString::fromStdString(message)); });
  if (!form1) return 1;
  form1->setFullScreenWindow(form7);

  SleepMs(200);
  splash->fadeOut();
  form1->applyWindowStyle(WindowStyle::Charcoal);
  PumpMessages();
  splash.reset();
  if (form7) {
    form7->setGeometry(QGuiApplication::primaryScreen()->geometry());
    form7->show();
    form7->hide();
  }
  form1->show();
  int status = app.exec();
  HideEveryWindow();
  delete form1;
  return status;
}
