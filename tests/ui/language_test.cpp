/*
 * Checks how the main window picks, applies and mirrors its language. Before each test the fixture
 * deletes the settings file and sets LC_ALL to a French Canadian locale, so a window with no saved
 * language has only the locale to go by; SaveLanguage writes a settings file that holds just a
 * language name. Two helpers read the first menu title and find a language item by its exact
 * caption. The last test checks that each listed language's Qt locale loads the system's qtbase
 * catalogue exactly when that file exists.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>

#include "app/settings_file.h"
#include "app/ui/main_window.h"
#include "app/ui/qt_translations.h"
#include "i18n/languages.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// The first top-level menu's title tells which language table the menus were built from.
QString FirstMenu(TForm1& window) { return window.menuBar()->actions().value(0)->text(); }

// Looks two levels down: each top menu, each of its items that opens a submenu, then that
// submenu's items. The text must match exactly, & marker included. Returns null when nothing
// matches.
QAction* LanguageItem(TForm1& window, const QString& caption) {
  for (QAction* top : window.menuBar()->actions())
    if (QMenu* menu = top->menu())
      for (QAction* item : menu->actions())
        if (QMenu* sub = item->menu())
          for (QAction* language : sub->actions())
            if (language->text() == caption) return language;
  return nullptr;
}

struct LanguageTest : ::testing::Test {
  void SetUp() override {
    // No settings file means no saved language, so the locale decides unless a test calls
    // SaveLanguage; TearDown deletes it again so later tests start the same way.
    std::filesystem::remove(SettingsFilePath());
    // The final 1 overwrites any LC_ALL already set, so the French locale applies on every
    // machine.
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
  }
  void TearDown() override {
    unsetenv("LC_ALL");
    std::filesystem::remove(SettingsFilePath());
  }
  void SaveLanguage(const std::string& name) {
    StoredSettings stored;
    stored.LanguageName = name;
    // ASSERT inside a helper only ends the helper, but it still marks the test as failed.
    ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(), stored));
  }
};

TEST_F(LanguageTest, WithoutASavedLanguageTheLocaleChoosesIt) {
  TForm1 window;
  auto* form4 = new TForm4(window);
  window.setParametersWindow(form4);
  // Before show and AppIdle the menus are still English; the locale is applied only at that first
  // idle moment.
  EXPECT_EQ(FirstMenu(window), QStringLiteral("File"));
  window.show();
  window.AppIdle();
  EXPECT_EQ(window.program().stored.LanguageName, "French");
  EXPECT_EQ(FirstMenu(window), QStringLiteral("Fichier"));
  EXPECT_TRUE(LanguageItem(window, QStringLiteral("&Français"))->isChecked());
  EXPECT_EQ(form4->windowTitle().toStdString(), EmbeddedTable("french").line(42));
}

TEST_F(LanguageTest, ASavedNameIsAppliedOnlyWhenItMatchesExactly) {
  struct Case {
    const char* saved;
    const char* table;
  } cases[] = {{"German", "german"}, {"german", "english"}};
  for (const Case& c : cases) {
    SaveLanguage(c.saved);
    TForm1 window;
    window.show();
    window.AppIdle();
    // The saved text is kept as it was, even when it matched no language.
    EXPECT_EQ(window.program().stored.LanguageName, c.saved) << "the locale is not asked";
    EXPECT_EQ(FirstMenu(window).toStdString(), EmbeddedTable(c.table).line(0)) << c.saved;
  }
}

TEST_F(LanguageTest, ArabicTurnsTheMainWindowRightToLeft) {
  TForm1 window;
  window.show();
  window.AppIdle();
  LanguageItem(window, QString::fromUtf8("العربية"))->trigger();
  EXPECT_EQ(window.layoutDirection(), Qt::RightToLeft);
  EXPECT_TRUE(LanguageItem(window, QString::fromUtf8("العربية"))->isChecked());
  // The toolbar is mirrored: "zoom -" third from the left end; a right click at 100 % gives 90 %.
  ToolbarPanel& toolbar = window.toolbar();
  // The left edge of 5, plus two button steps, plus 16 to land inside the button, aims at the
  // third button from the left, which is "zoom -" once the toolbar is mirrored.
  const QPoint zoomOut(5 + 2 * kToolbarStep + 16, 24);
  window.setZoom(100);
  // Move, press and release go straight to the toolbar. On release the held-button state is
  // NoButton because nothing stays pressed.
  for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(zoomOut), toolbar.mapToGlobal(QPointF(zoomOut)), Qt::RightButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&toolbar, &e);
  }
  EXPECT_EQ(window.zoom(), 90);
  EXPECT_LT(window.drawingPane().x(), window.sourcePane().x()) << "the source on the right";
  // The status line's (left-to-right) name is drawn at the right end.
  window.setStatusText("lake.jpg - 300x200");
  QLabel* status = nullptr;
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->text() == window.statusText()) status = label;
  ASSERT_NE(status, nullptr);
  const QImage shown = status->grab().toImage();
  const QRgb background = shown.pixel(0, 0);
  int firstInk = shown.width();
  // The outer loop stops after the first column that has ink. For example, in a 400 px wide label
  // whose text starts at column 250, firstInk is 250, which passes the check against 200.
  for (int x = 0; x < shown.width() && firstInk == shown.width(); ++x)
    for (int y = 0; y < shown.height(); ++y)
      if (shown.pixel(x, y) != background) firstInk = std::min(firstInk, x);
  EXPECT_GT(firstInk, shown.width() / 2) << "the name starts at the left";
  LanguageItem(window, QStringLiteral("&English"))->trigger();
  EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(FirstMenu(window), QStringLiteral("File"));
}

TEST_F(LanguageTest, EveryWindowAndQtsDialogsFollowTheReadingDirection) {
  TForm1 window;
  auto* form4 = new TForm4(window);
  window.setParametersWindow(form4);
  window.show();
  window.AppIdle();
  LanguageItem(window, QString::fromUtf8("العربية"))->trigger();
  EXPECT_EQ(form4->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  LanguageItem(window, QStringLiteral("&English"))->trigger();
  EXPECT_EQ(form4->layoutDirection(), Qt::LeftToRight);
}

// A language added without its Qt locale would leave Qt's dialogs English
// even where the system has their translation.
TEST(QtTranslations, EveryLanguageLoadsTheSystemsTranslationWhereThereIsOne) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const Language& language : kLanguages) {
    const std::string locale = QtLocaleOf(language.name);
    // English is the only language with an empty Qt locale.
    EXPECT_EQ(locale.empty(), language.name == std::string("English")) << language.name;
    const bool present = QFileInfo::exists(folder + "/qtbase_" + QString::fromStdString(locale) + ".qm");
    // For example, German loads only if qtbase_<its locale>.qm is in the translations folder.
    EXPECT_EQ(LoadQtTranslations(language.name), present && !locale.empty()) << language.name;
  }
  // Ends on English, so the application is not left with the last language the loop tried.
  LoadQtTranslations("English");
}

}  // namespace
}  // namespace ol::ui
