// The text window as a user meets it: the text kept from the last session
// in its box, typing, Copy while it is open, OK, Copy, and the text kept
// for the next session.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <filesystem>

#include "app/settings_file.h"
#include "app/ui/main_window.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/raster_image.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

TEST(TextJourney, TheSavedTextIsTypedOnCopiedOnlyOnceConfirmedAndKept) {
  StoredSettings stored;
  stored.text = "Saved words";
  // Written before the windows start, so the stored text is what the main window loads.
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(), stored));
  const Raster picture = test::MakeTestPicture(320, 240);
  JourneyWindows w;
  w.start(picture);
  ASSERT_EQ(w.program().text.Text, "Saved words") << "read at the first activation";

  ChooseMenu(w.main->menuBar(), {"Edit", "Add text"});
  TForm9& form9 = w.text();
  ASSERT_TRUE(form9.isVisible());
  EXPECT_EQ(form9.edit1()->text(), "Saved words");
  // Opening the window draws the preview text onto the drawing, not yet as a history step.
  EXPECT_NE(w.program().doc.drawing, picture) << "the preview is on the drawing";

  ClickOn(form9.edit1());
  // End puts the caret after the stored text, so " here" is appended, and the overlay's Text
  // follows each key.
  QTest::keyClick(form9.edit1(), Qt::Key_End);
  QTest::keyClicks(form9.edit1(), " here");
  EXPECT_EQ(w.program().text.Text, "Saved words here");

  QClipboard* clipboard = QGuiApplication::clipboard();
  // A 3x2 marker on the clipboard: if it keeps its size, the copy was refused.
  clipboard->setImage(QImage(3, 2, QImage::Format_RGB32));
  ChooseMenu(w.main->menuBar(), {"Edit", "Copy drawing to clipboard"});
  EXPECT_EQ(clipboard->image().size(), QSize(3, 2)) << "the unconfirmed text is not copied";

  const int position = w.program().history.HistoryPosition();
  ClickOn(form9.button1());
  EXPECT_FALSE(form9.isVisible());
  // OK adds exactly one drawing history step.
  EXPECT_EQ(w.program().history.HistoryPosition(), position + 1);
  const Raster withText = w.program().doc.drawing;
  EXPECT_NE(withText, picture);
  ChooseMenu(w.main->menuBar(), {"Edit", "Copy drawing to clipboard"});
  // Once confirmed, the copy is exactly the drawing with the text.
  EXPECT_EQ(FromQImage(clipboard->image()), withText);

  ChooseMenu(w.main->menuBar(), {"File", "Quit"});
  ASSERT_TRUE(RunUntil([&] { return !w.main->isVisible(); }, 5000));
  EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
  // Quitting writes the settings file, which now holds the typed text for the next session.
  EXPECT_EQ(ReadSettingsFile(SettingsFilePath()).values.text, "Saved words here");
  // Removed so that later tests do not start with this text.
  std::filesystem::remove(SettingsFilePath());
}

}  // namespace
}  // namespace ol::ui
