// Where the windows open under a window manager: the main window comes back
// where the user left it, and every window's frame lies on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "app/settings_file.h"
#include "automation/script_file.h"
#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"

namespace ol::ui {
namespace {

QRect ScreenArea(const QWidget& w) { return w.screen()->availableGeometry(); }

// The main window's frame after each of five starts, the first without a
// settings file.
TEST(PlacementJourney, FiveStartsBringTheMainWindowBackWhereItWas) {
  std::optional<QRect> first;
  for (int start = 0; start < 5; ++start) {
    JourneyWindows windows;
    windows.start();
    const QRect frame = FrameOf(*windows.main);
    EXPECT_TRUE(ScreenArea(*windows.main).contains(frame)) << "start " << start;
    if (!first) first = frame;
    EXPECT_EQ(frame, *first) << "start " << start;
    ASSERT_TRUE(windows.quit());
  }
  const SettingsRead stored = ReadSettingsFile(SettingsFilePath());
  EXPECT_EQ(QPoint(stored.values.left, stored.values.top), first->topLeft()) << "the frame's corner is kept";
}

struct Scale2Case {
  const char* what;
  std::optional<QRect> stored;  // the main window's frame in the settings file
};

// At scale 2 the 1600 x 1000 screen is 800 x 500: every window shown from
// the menus, and the script window of a script named on the command line.
TEST(PlacementJourney, EveryWindowLiesOnTheScreenAtScale2) {
  if (qApp->devicePixelRatio() != 2) GTEST_SKIP() << "run with QT_SCALE_FACTOR=2";
  const Scale2Case cases[] = {
      {"no settings file", std::nullopt},
      {"saved at scale 1", QRect(210, 127, 1180, 760)},
      {"saved full screen at scale 1", QRect(0, 0, 1600, 1000)},
  };
  for (const Scale2Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(SettingsFilePath());
    if (c.stored) {
      StoredSettings stored;
      stored.left = c.stored->x(), stored.top = c.stored->y();
      stored.width = c.stored->width(), stored.height = c.stored->height();
      ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(), stored));
    }
    JourneyWindows windows;
    std::vector<std::pair<std::string, QRect>> shown;
    auto keep = [&](const std::string& name, const QWidget& w) {
      EXPECT_TRUE(WaitUntilFramed(w)) << name;
      shown.emplace_back(name, FrameOf(w));
    };
    Dialogs().runModal = [&](QDialog& dialog) {
      dialog.show();
      keep(dialog.metaObject()->className(), dialog);
      dialog.close();
      return 0;
    };
    windows.start();
    keep("main window", *windows.main);
    windows.menuAction(Qt::Key_F10)->trigger();
    keep("drawing parameters", windows.parameters());
    windows.menuAction(QKeySequence(Qt::CTRL | Qt::Key_B))->trigger();
    keep("batch", windows.batch());
    windows.batch().close();
    windows.menuAction(QKeySequence(Qt::CTRL | Qt::Key_R))->trigger();
    const std::string script = test::TempPath("placement.ols");
    SaveStringGrid(ScriptGrid{}, script);
    windows.main->HandleCommandLine({QStringLiteral("ombrelucidor"), QString::fromStdString(script)});
    keep("script", *windows.main->scriptWindow());
    keep("main window with the script", *windows.main);
    for (const auto& [name, frame] : shown)
      EXPECT_TRUE(ScreenArea(*windows.main).contains(frame))
          << name << " at " << ::testing::PrintToString(frame);
    ASSERT_TRUE(windows.quit());
  }
}

}  // namespace
}  // namespace ol::ui
