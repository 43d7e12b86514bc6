/*
 * Tests the add-text window attached to a main window over a 320x240 test picture. Opening draws a
 * text preview onto the document's drawing. The tests change that preview through the text box,
 * the position bars and boxes, the font and colour dialogs and a drag on the drawing pane. Cancel
 * and close restore `before`, the picture without text, and OK keeps the preview with one history
 * step. Dialog hooks in Dialogs() answer the font and colour requests and collect errors, and
 * `errors` must be empty at teardown.
 */
#include "dialogs/ui/text_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <filesystem>

#include "app/settings_file.h"
#include "app/ui/main_window.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/raster_image.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// Runs the event loop for the whole `ms`, because the condition never holds.
void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

struct TextWindowTest : ::testing::Test {
  std::vector<QString> errors;
  std::unique_ptr<TForm1> main;
  TForm9* form9 = nullptr;
  Raster before;

  void SetUp() override {
    Dialogs().showError = [this](const QString& text) { errors.push_back(text); };
    main = std::make_unique<TForm1>();
    form9 = new TForm9(*main);
    // Installed before show, so the main window's text command opens this instance.
    main->setTextWindow(form9);
    program().doc.source = test::MakeTestPicture(320, 240);
    program().doc.drawing = program().doc.source;
    // The drawing without any text, which every cancel or close is compared against.
    before = program().doc.drawing;
    main->show();
    Wait(50);
  }
  void TearDown() override {
    main.reset();
    Dialogs() = DefaultDialogs();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  }
  Program& program() { return main->program(); }
  const Raster& drawing() { return program().doc.drawing; }
  void Open() {
    main->Ajoutdetexte1Click();
    Wait(50);
    ASSERT_TRUE(form9->isVisible());
  }
  // The main window's commands that answer the keys.
  int CommandsOn(const QKeySequence& keys) {
    int n = 0;
    // The comparison adds 1 for each action under the main window whose shortcut equals `keys`.
    for (QAction* a : main->findChildren<QAction*>()) n += a->shortcut() == keys;
    return n;
  }
};

TEST_F(TextWindowTest, TypingRedrawsThePreviewAndCancelLeavesTheDrawingAsItWas) {
  Open();
  EXPECT_TRUE(program().text.TextShown);
  // With no settings file, the box starts with this default text.
  EXPECT_EQ(form9->edit1()->text(), "Ombrelucidor");
  EXPECT_NE(drawing(), before);
  for (QKeySequence keys : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V),
                            QKeySequence(Qt::Key_L), QKeySequence(Qt::Key_R)})
    EXPECT_EQ(CommandsOn(keys), 0) << keys.toString().toStdString();

  const Raster first = drawing();
  form9->edit1()->setText(QStringLiteral("Hello there, a longer line"));
  // Each change of the text redraws the preview at once.
  EXPECT_NE(drawing(), first);
  const Raster longer = drawing();
  form9->checkBox1()->setChecked(false);
  EXPECT_NE(drawing(), longer);

  form9->button3()->click();
  Wait(20);
  EXPECT_FALSE(form9->isVisible());
  // Cancel (button3) restores the drawing without text and clears TextShown.
  EXPECT_EQ(drawing(), before);
  EXPECT_FALSE(program().text.TextShown);
  for (QKeySequence keys : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_V),
                            QKeySequence(Qt::Key_L), QKeySequence(Qt::Key_R)})
    EXPECT_EQ(CommandsOn(keys), 1) << keys.toString().toStdString();
}

TEST_F(TextWindowTest, OkKeepsTheTextAndRecordsOneSnapshot) {
  const int position = program().history.HistoryPosition();
  Open();
  const Raster preview = drawing();
  form9->button1()->click();
  Wait(20);
  EXPECT_FALSE(form9->isVisible());
  EXPECT_EQ(drawing(), preview);
  EXPECT_EQ(program().history.HistoryPosition(), position + 1);
  EXPECT_TRUE(program().history.undoAvailable());
  // OK also clears TextShown.
  EXPECT_FALSE(program().text.TextShown);
}

TEST_F(TextWindowTest, PointingAtABarChoosesTheUserPositionAndBoxesTakeOnlyPositionsOnTheBar) {
  Open();
  const Raster shown = drawing();
  const int x = form9->scrollBar1()->value();
  // The window opened under a pointer that has not moved since: no choice.
  QEnterEvent still(QPointF(2, 2), QPointF(2, 2), QCursor::pos());
  QApplication::sendEvent(form9->scrollBar1(), &still);
  EXPECT_EQ(form9->comboBox1()->currentIndex(), kBottomRight);
  // After the cursor moves by (7, 3), entering the bar selects index 0, the user's own position,
  // without moving the text.
  QCursor::setPos(QCursor::pos() + QPoint(7, 3));
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QCursor::pos());
  QApplication::sendEvent(form9->scrollBar1(), &enter);
  EXPECT_EQ(form9->comboBox1()->currentIndex(), 0);
  EXPECT_EQ(program().text.PositionIndex, 0);
  EXPECT_EQ(drawing(), shown) << "the text does not move";

  // 5000 is out of the bar's range, so the box falls back to the bar's value `x`.
  form9->edit2()->textEdited(QStringLiteral("5000"));
  EXPECT_EQ(form9->edit2()->text(), QString::number(x));
  EXPECT_EQ(form9->scrollBar1()->value(), x);
  // textEdited is emitted by hand because setText does not emit it in Qt.
  form9->edit2()->setText(QStringLiteral("40"));
  form9->edit2()->textEdited(QStringLiteral("40"));
  EXPECT_EQ(form9->scrollBar1()->value(), 40);
  // The bars do not map one to one: 40 on the first gives TextLeft 39, and 10 on the second gives
  // TextTop 5.
  EXPECT_EQ(program().text.TextLeft, 39);
  EXPECT_NE(drawing(), shown);

  form9->scrollBar2()->setValue(10);
  EXPECT_EQ(form9->edit3()->text(), "10");
  EXPECT_EQ(program().text.TextTop, 5);
  // Closing the window restores the drawing just as Cancel does.
  form9->close();
  Wait(20);
  EXPECT_EQ(drawing(), before);
}

TEST_F(TextWindowTest, FontAndColourDialogsChangeThePreviewAndAreRemembered) {
  std::optional<QFont> font;
  std::optional<QColor> colour;
  Dialogs().chooseFont = [&](const QFont& initial) {
    // The font dialog starts from the current 12-point font, and an empty optional stands for a
    // cancelled dialog.
    EXPECT_EQ(initial.pointSize(), 12);
    return font;
  };
  Dialogs().chooseColour = [&](const QColor&) { return colour; };
  Open();
  const Raster white = drawing();
  // BitBtn2 asks for a colour, and `colour` is still empty here.
  form9->BitBtn2Click();
  EXPECT_EQ(drawing(), white) << "a cancelled colour dialog changes nothing";

  colour = QColor(255, 0, 0);
  form9->BitBtn2Click();
  // Red 255 is stored with red in the low byte, as 0x0000FF, matching Bgr{0, 0, 255} pixels.
  EXPECT_EQ(program().text.TextColor, 0x0000FF);
  bool red = false;
  for (int y = 0; y < drawing().height(); ++y)
    for (int x = 0; x < drawing().width(); ++x) red |= drawing().at(x, y) == (Bgr{0, 0, 255});
  EXPECT_TRUE(red);

  font = QFont(QStringLiteral("DejaVu Serif"), 30);
  font->setBold(true);
  form9->BitBtn1Click();
  const TextOverlay& o = program().text;
  EXPECT_EQ(o.TextSize, 30);
  EXPECT_EQ(o.CanvasFont.Name, "DejaVu Serif");
  EXPECT_EQ(o.CanvasFont.Style, unsigned(kFontBold));
  EXPECT_EQ(o.CanvasFont.Color, 0x0000FFu) << "the font dialog keeps the colour";
  // Still at the bottom-right: the picture width 320, less 3, less the text's width in the new
  // font.
  EXPECT_EQ(o.XBar.Position, 320 - 3 - MeasureText(o.CanvasFont, "Ombrelucidor").width);
  form9->close();
  Wait(20);
  EXPECT_EQ(drawing(), before);
}

TEST_F(TextWindowTest, TheCommandWaitsForARunAndTheParametersButtonTicksAddText) {
  program().flags.Processing = true;
  // While a run is processing, the menu command does not open the window.
  main->Ajoutdetexte1Click();
  Wait(20);
  EXPECT_FALSE(form9->isVisible());
  program().flags.Processing = false;

  auto* form4 = new TForm4(*main);
  main->setParametersWindow(form4);
  // The parameters window's text button sets AddText, ticks its box and opens the text window.
  form4->textSettings()->click();
  Wait(50);
  EXPECT_TRUE(program().settings.AddText);
  EXPECT_TRUE(form4->addText()->isChecked());
  EXPECT_TRUE(form9->isVisible());
  // Closing through the pipeline also restores the drawing.
  program().pipeline.closeTextWindow();
  Wait(20);
  EXPECT_FALSE(form9->isVisible());
  EXPECT_EQ(drawing(), before);
}

TEST_F(TextWindowTest, TheTextIsDraggedOnTheDrawingToAPositionOfTheUsersOwn) {
  Open();
  const TextOverlay& t = program().text;
  // drawingPane() returns a const reference, and events need a non-const target.
  PaneWidget* pane = const_cast<PaneWidget*>(&main->drawingPane());
  const Placement& at = pane->placement();
  auto mouse = [&](QEvent::Type type, QPoint picture, Qt::MouseButtons held) {
    // Picture coordinates are shifted by the pane's placement into widget coordinates.
    const QPointF p(at.left + picture.x(), at.top + picture.y());
    QMouseEvent e(type, p, pane->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(pane, &e);
  };
  // Grabs the middle of the text's background box.
  const QPoint grab(t.TextLeft + t.BackgroundBitmap.width() / 2, t.TextTop + t.BackgroundBitmap.height() / 2);
  const QPoint target(120, 100);
  mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
  mouse(QEvent::MouseMove, target, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, target, Qt::NoButton);
  EXPECT_EQ(form9->comboBox1()->currentIndex(), 0) << "the user's own position";
  // After the drag, the box's middle lies within 8 pixels of the target.
  EXPECT_NEAR(t.TextLeft + t.BackgroundBitmap.width() / 2, target.x(), 8);
  EXPECT_NEAR(t.TextTop + t.BackgroundBitmap.height() / 2, target.y(), 8);
  // The drag updates the box and the bar together.
  EXPECT_EQ(form9->edit2()->text().toInt(), form9->scrollBar1()->value());
  const int left = t.TextLeft;
  // A move with no button held after the release does not move the text.
  mouse(QEvent::MouseMove, QPoint(20, 20), Qt::NoButton);
  EXPECT_EQ(t.TextLeft, left) << "the drag ended at the release";
}

// Copy leaves the clipboard alone while the drawing holds the unconfirmed
// preview, and copies the drawing once the window is closed.
TEST_F(TextWindowTest, CopyDoesNothingWhileTheWindowIsOpen) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QImage marker(3, 2, QImage::Format_RGB32);
  clipboard->setImage(marker);
  Open();
  form9->edit1()->setText("not yet confirmed");
  // Copy while the window is open leaves the 3x2 marker in place.
  main->Copierledessindanslepressepapier1Click();
  EXPECT_EQ(clipboard->image().size(), QSize(3, 2));
  form9->button3()->click();
  main->Copierledessindanslepressepapier1Click();
  // After Cancel, Copy puts the whole 320x240 drawing on the clipboard.
  EXPECT_EQ(clipboard->image().size(), QSize(320, 240));
  EXPECT_EQ(FromQImage(clipboard->image()), before) << "the drawing without the cancelled text";
}

// The text read from the settings file is the one the box shows.
TEST(TextWindowSettings, TheSavedTextIsInTheBox) {
  StoredSettings stored;
  stored.text = "Saved words";
  // Written before the main window exists, so its first activation reads it.
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(), stored));
  TForm1 main;
  auto* form9 = new TForm9(main);
  main.setTextWindow(form9);
  main.show();
  main.activateWindow();
  // Waits until activation has loaded the text, and only then opens the window.
  ASSERT_TRUE(RunUntil([&] { return main.program().text.Text == "Saved words"; }));
  main.Ajoutdetexte1Click();
  EXPECT_EQ(form9->edit1()->text(), "Saved words");
  form9->close();
  // Removed so that later tests start without a settings file.
  std::filesystem::remove(SettingsFilePath());
}

}  // namespace
}  // namespace ol::ui
