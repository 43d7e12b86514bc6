/*
 * Exercises the main window's picture edits (crop, rotations, swap, automatic contrast and source
 * resize) on a 400x300 test photo. SetUp writes the photo to a temporary PNG and drops that file
 * onto the window, so source and drawing both start as the photo. Dialog hooks count crop
 * questions, check their wording and note whether the parameters window was visible while asking.
 * Errors are gathered and turned into failures in TearDown. Tests reach commands through menu
 * items found by caption, toolbar clicks, key clicks and direct calls, then check pixels, sizes,
 * zoom, centring, the preview's position and history positions.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "platform/imageio/imageio.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

// Press and move report the left button held; a release reports no button held.
void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Copies a width x height block whose top-left is (left, top); Cut(photo, 20, 20, 101, 101) holds
// photo pixels 20 to 120 on both axes.
Raster Cut(const Raster& from, int left, int top, int width, int height) {
  Raster out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.at(x, y) = from.at(left + x, top + y);
  return out;
}

struct PictureEditsWindowTest : ::testing::Test {
  int questions = 0;
  // What the crop question returns; tests set it to false to cancel a crop.
  bool answer = true;
  bool parametersShownDuringQuestion = false;
  std::vector<QString> errors;
  std::unique_ptr<TForm1> main;
  TForm4* form4 = nullptr;
  Raster photo = test::MakeTestPicture(400, 300);

  void SetUp() override {
    DialogService& d = Dialogs();
    d.ask = [this](const QString& text, const QString& caption, QMessageBox::Icon) {
      ++questions;
      EXPECT_EQ(text, "Do you wish to crop the image?");
      EXPECT_EQ(caption, "?");
      // Records this so tests can check the parameters window is hidden while the question is up.
      parametersShownDuringQuestion = form4->isVisible();
      return answer;
    };
    d.showError = [this](const QString& text) { errors.push_back(text); };
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    main->show();
    Wait(50);
    std::string path = test::TempPath("edits_photo.png");
    // PNG with RGB channels round-trips the pixels exactly, so the loaded pictures can be compared
    // with photo for equality.
    imageio::WriteFileBytes(path, imageio::EncodePng(photo, imageio::PngChannels::Rgb));
    // Dropping the file loads it as both source and drawing, which later tests rely on when they
    // compare either one with photo.
    main->DropFiles(QString::fromStdString(path));
  }
  void TearDown() override {
    // Errors are reported only here, after the test body, so each one fails the test it happened
    // in.
    for (auto& e : errors) ADD_FAILURE() << e.toStdString();
    main.reset();
    Dialogs() = DefaultDialogs();
  }
  Program& program() { return main->program(); }
  Document& doc() { return program().doc; }
  PaneWidget& pane(CropTarget which) { return main->pane(which); }

  // Searches only the items of each top-level menu, returning the first whose text matches the
  // caption exactly, or nullptr.
  QAction* Item(const std::string& caption) {
    for (QAction* top : main->menuBar()->actions())
      if (top->menu())
        for (QAction* a : top->menu()->actions())
          if (a->text() == QString::fromStdString(caption)) return a;
    return nullptr;
  }
  // Captions come from the English table so Item finds the same texts the menus show.
  const MainWindowTexts texts = MainWindowTextsFrom(EnglishTable());

  // The crop icon, then a drag in control coordinates on one picture.
  void CropDrag(CropTarget which, QPoint from, QPoint to) {
    ToolbarPanel* toolbar = &main->toolbar();
    // The seventh icon: six toolbar steps past the first at x 5, then 16 pixels further in.
    const QPoint icon7(5 + 6 * kToolbarStep + 16, 24);
    // The move comes first so the toolbar sees the pointer over the icon before the press.
    Mouse(toolbar, QEvent::MouseMove, icon7);
    Mouse(toolbar, QEvent::MouseButtonPress, icon7);
    Mouse(toolbar, QEvent::MouseButtonRelease, icon7);
    ASSERT_TRUE(main->cropState().CropMode);
    EXPECT_TRUE(program().flags.Processing);
    // Entering crop mode sets Processing, and the drag has to wait until it is cleared.
    ASSERT_TRUE(RunUntil([&] { return !program().flags.Processing; }))
        << "the idle moment clears the busy flag";
    PaneWidget& p = pane(which);
    EXPECT_EQ(p.cursor().shape(), Qt::CrossCursor);
    // from and to are offsets from the picture's top-left corner in the pane, not picture
    // coordinates.
    const QPoint origin(p.placement().left, p.placement().top);
    Mouse(&p, QEvent::MouseButtonPress, origin + from);
    Mouse(&p, QEvent::MouseMove, origin + (from + to) / 2);
    Mouse(&p, QEvent::MouseMove, origin + to);
    Mouse(&p, QEvent::MouseButtonRelease, origin + to);
    EXPECT_FALSE(main->cropState().CropMode);
    EXPECT_EQ(p.cursor().shape(), Qt::OpenHandCursor);
  }
  bool Centred(CropTarget which) {
    const PaneWidget& p = pane(which);
    const Placement& at = p.placement();
    // Integer halves: a 450-wide picture in an 800-wide pane is centred when left is 400 - 225 =
    // 175.
    return at.left == p.width() / 2 - at.width / 2 && at.top == p.height() / 2 - at.height / 2;
  }
};

TEST_F(PictureEditsWindowTest, ASourceCropAtHalfZoomAsksCutsRecordsAndUndoes) {
  form4->show();
  Wait(50);
  main->setZoom(50);
  main->centerImages();
  const int results = program().history.ResultHistoryIndex();
  // At zoom 50 the control span 10 to 60 covers picture pixels 20 to 120 inclusive, giving the
  // 101x101 cut checked below.
  CropDrag(CropTarget::Source, {10, 10}, {60, 60});
  EXPECT_EQ(questions, 1);
  EXPECT_FALSE(parametersShownDuringQuestion);
  EXPECT_TRUE(form4->isVisible());
  EXPECT_EQ(doc().source, Cut(photo, 20, 20, 101, 101));
  EXPECT_EQ(doc().drawing, photo);
  // Cropping the source leaves the drawing and the result history index as they were.
  EXPECT_EQ(program().history.ResultHistoryIndex(), results);
  EXPECT_EQ(main->zoom(), 50);
  // 101 pixels at zoom 50 truncate to a placement 50 wide.
  EXPECT_EQ(pane(CropTarget::Source).placement().width, 50);
  EXPECT_TRUE(Centred(CropTarget::Source));
  EXPECT_EQ(main->statusText(), "Ombrelucidor image - 101x101 - 72 dpi");
  EXPECT_EQ(form4->preview().X, 0);
  EXPECT_FALSE(program().flags.Processing);

  // Undo keeps the zoom chosen just before it, so the restored 400-wide source is placed 1000
  // wide.
  main->setZoom(250);
  main->Annuler1Click();
  EXPECT_EQ(doc().source.width(), 400);
  EXPECT_EQ(main->zoom(), 250);
  EXPECT_EQ(pane(CropTarget::Source).placement().width, 1000);
  EXPECT_TRUE(Centred(CropTarget::Source));
  EXPECT_TRUE(Centred(CropTarget::Drawing));
  EXPECT_EQ(form4->preview().X, 100);
  EXPECT_EQ(form4->preview().Y, 50);
}

TEST_F(PictureEditsWindowTest, TheDragShowsTheSelectionBrightenedInADottedOutline) {
  main->CropStart();
  ASSERT_TRUE(RunUntil([&] { return !program().flags.Processing; }));
  PaneWidget& source = pane(CropTarget::Source);
  const QPoint origin(source.placement().left, source.placement().top);
  const QImage before = source.grab().toImage();
  Mouse(&source, QEvent::MouseButtonPress, origin + QPoint(20, 20));
  Mouse(&source, QEvent::MouseMove, origin + QPoint(120, 120));
  const QImage during = source.grab().toImage();
  const QPoint inside = origin + QPoint(60, 60), outside = origin + QPoint(200, 200);
  // Inside the selection the pane gets brighter; outside it nothing changes, and the selection's
  // edge at x 120 is drawn in pure black or white.
  EXPECT_GT(qGray(during.pixel(inside)), qGray(before.pixel(inside)));
  EXPECT_EQ(during.pixel(outside), before.pixel(outside));
  const QRgb edge = during.pixel(origin + QPoint(120, 60));
  EXPECT_TRUE(edge == qRgb(0, 0, 0) || edge == qRgb(255, 255, 255)) << std::hex << edge;
  // Declining the question makes the release cancel, and the highlight must be gone afterwards.
  answer = false;
  Mouse(&source, QEvent::MouseButtonRelease, origin + QPoint(120, 120));
  EXPECT_EQ(source.grab().toImage().pixel(inside), before.pixel(inside));
}

TEST_F(PictureEditsWindowTest, DrawingCropsCancelledEmptyAndConfirmed) {
  const QString status = main->statusText();
  const int position = program().history.HistoryPosition();
  answer = false;
  // Dragged from bottom-right to top-left; the cancelled crop changes nothing and records nothing.
  CropDrag(CropTarget::Drawing, {110, 70}, {10, 20});
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(doc().drawing, photo);
  EXPECT_EQ(program().history.HistoryPosition(), position);

  CropDrag(CropTarget::Drawing, {10, 10}, {9, 40});  // nothing to keep: no question
  EXPECT_EQ(questions, 1);

  answer = true;
  CropDrag(CropTarget::Drawing, {110, 70}, {10, 20});
  EXPECT_EQ(questions, 2);
  // Confirmed, the same backward drag cuts a 101x51 block from the drawing only, adds one history
  // step and leaves the status text alone.
  EXPECT_EQ(doc().drawing, Cut(photo, 9, 19, 101, 51));
  EXPECT_EQ(doc().source, photo);
  EXPECT_EQ(program().history.HistoryPosition(), position + 1);
  EXPECT_EQ(main->statusText(), status);
}

TEST_F(PictureEditsWindowTest, NoCropWhileAnEffectRuns) {
  main->CropStart();
  ASSERT_TRUE(RunUntil([&] { return !program().flags.Processing; }));
  program().flags.RunningEffect = 20;  // a progressive effect still paints
  PaneWidget& drawing = pane(CropTarget::Drawing);
  const QPoint inside(drawing.placement().left + 20, drawing.placement().top + 20);
  Mouse(&drawing, QEvent::MouseButtonPress, inside);
  // While RunningEffect is nonzero the press starts no drag, yet crop mode stays on for later.
  Mouse(&drawing, QEvent::MouseButtonRelease, inside + QPoint(50, 50));
  EXPECT_FALSE(main->cropState().CropDragging);
  EXPECT_TRUE(main->cropState().CropMode);
  program().flags.RunningEffect = 0;

  // A run that starts during the drag ends it as Cancel does.
  Mouse(&drawing, QEvent::MouseButtonPress, inside);
  EXPECT_TRUE(main->cropState().CropDragging);
  program().flags.Processing = true;
  // Processing set during the drag makes the release end crop mode without asking and without
  // touching the flag.
  Mouse(&drawing, QEvent::MouseButtonRelease, inside + QPoint(50, 50));
  EXPECT_FALSE(main->cropState().CropMode);
  EXPECT_TRUE(program().flags.Processing);
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(doc().drawing, photo);
  program().flags.Processing = false;
}

TEST_F(PictureEditsWindowTest, RotationsTurnBothAndKeepTheZoom) {
  doc().drawing = test::MakeTestPicture(400, 300);
  main->setZoom(150);
  const int position = program().history.HistoryPosition();
  QAction* right = Item(texts.Rotateright1);
  ASSERT_TRUE(right && right->isEnabled());
  // The item carries no shortcut here; R belongs to the text and batch windows.
  EXPECT_TRUE(right->shortcut().isEmpty()) << "R comes with the text and batch windows";
  right->trigger();
  // Rotating turns both pictures: the source becomes 300 wide, the drawing 400 high, and at zoom
  // 150 it is placed 300 x 150 / 100 = 450 wide.
  EXPECT_EQ(doc().source.width(), 300);
  EXPECT_EQ(doc().drawing.height(), 400);
  EXPECT_EQ(main->zoom(), 150);
  EXPECT_EQ(pane(CropTarget::Drawing).placement().width, 450);
  EXPECT_TRUE(Centred(CropTarget::Source));
  // Rotation adds no history step.
  EXPECT_EQ(program().history.HistoryPosition(), position);

  main->toolWindows.textWindowVisible = [] { return true; };
  Item(texts.Rotateleft1)->trigger();
  EXPECT_EQ(doc().source.width(), 300) << "the text window holds the pictures still";
  main->toolWindows.textWindowVisible = [] { return false; };

  main->setTypingShortcuts(true);
  // Typing shortcuts give rotate left the L key; one left turn after the earlier right turn brings
  // back the original photo.
  EXPECT_EQ(Item(texts.Rotateleft1)->shortcut(), QKeySequence(Qt::Key_L));
  main->activateWindow();
  QTest::keyClick(main.get(), Qt::Key_L);
  EXPECT_EQ(doc().source, photo);
}

TEST_F(PictureEditsWindowTest, ARotationRendersThePreviewOfTheTurnedSourceAgain) {
  form4->show();
  // Waits for the first preview render and for the preview timer to stop, so the render counted
  // next comes from the rotation.
  ASSERT_TRUE(RunUntil([&] { return form4->previewRenders() > 0 && !form4->Timer1().running(); }));
  const int renders = form4->previewRenders();
  Item(texts.Rotateright1)->trigger();
  EXPECT_TRUE(RunUntil([&] { return form4->previewRenders() > renders; }));
  EXPECT_EQ(QPoint(form4->preview().X, form4->preview().Y), QPoint(50, 100)) << "the centre of 300 x 400";
}

TEST_F(PictureEditsWindowTest, SwapByItsKeyRecordsBothAndRecentresThePreview) {
  // Cropping the source to 250x100 makes it differ from the drawing, so the swap can be seen.
  ApplyCrop(program(), CropTarget::Source, Rect{0, 0, 250, 100});
  const Raster narrow = doc().source;
  const int position = program().history.HistoryPosition();
  main->setZoom(300);
  main->activateWindow();
  // F12 swaps the two pictures, records both of them as two history steps, resets the zoom to 100
  // and clears the effect label.
  QTest::keyClick(main.get(), Qt::Key_F12);
  EXPECT_EQ(doc().source, photo);
  EXPECT_EQ(doc().drawing, narrow);
  EXPECT_EQ(program().history.HistoryPosition(), position + 2);
  EXPECT_EQ(main->zoom(), 100);
  EXPECT_TRUE(Centred(CropTarget::Drawing));
  EXPECT_EQ(main->effectLabelText(), "");
  EXPECT_EQ(form4->preview().X, 100);
  EXPECT_EQ(form4->preview().Y, 50);
}

TEST_F(PictureEditsWindowTest, AutomaticContrastByItsKeyTwiceRecordsTwice) {
  form4->show();
  Wait(50);
  const int position = program().history.HistoryPosition();
  main->activateWindow();
  // Each Ctrl+A is recorded as its own step; it changes only the source and leaves Processing
  // cleared.
  QTest::keyClick(main.get(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(main.get(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(program().history.HistoryPosition(), position + 2);
  EXPECT_NE(doc().source, photo);
  EXPECT_EQ(doc().drawing, photo);
  EXPECT_FALSE(program().flags.Processing);
  EXPECT_EQ(form4->Timer1().interval(), 100);
}

TEST_F(PictureEditsWindowTest, TheEditKeysRestWhileAnEffectRuns) {
  const int position = program().history.HistoryPosition();
  form4->hide();
  main->DrawEffect(1);
  bool pressed = false;
  // Presses F12 and Ctrl+A once, while the effect is running and its menu is shown; pressed stops
  // a second press, and the loop ends once the run finishes.
  ASSERT_TRUE(RunUntil([&] {
    if (program().flags.Processing && main->runningMenuShown() && !pressed) {
      pressed = true;
      main->activateWindow();
      QTest::keyClick(main.get(), Qt::Key_F12);
      QTest::keyClick(main.get(), Qt::Key_A, Qt::ControlModifier);
    }
    return pressed && !program().flags.Processing;
  }));
  // Only the effect's own step is recorded; the swap and the contrast keys were ignored during the
  // run.
  EXPECT_EQ(program().history.HistoryPosition(), position + 1);
  EXPECT_EQ(doc().source, photo);
}

TEST_F(PictureEditsWindowTest, ResizeSourceResamplesBothAroundTheTextWindow) {
  int reopened = 0;
  // The text window reports itself closed, and on reopening the hook checks it gets the drawing's
  // current size.
  main->toolWindows.closeTextWindow = [] { return true; };
  main->toolWindows.reopenTextWindow = [&](int w, int h) {
    ++reopened;
    EXPECT_EQ(w, doc().drawing.width());
    EXPECT_EQ(h, doc().drawing.height());
  };
  const int position = program().history.HistoryPosition();
  // A width of 1 leaves the source as it was, yet the text window is still reopened once.
  main->resizesource(1, 600);
  EXPECT_EQ(doc().source, photo);
  EXPECT_EQ(reopened, 1);

  doc().OpenDialogFile = "/pictures/edits_photo.png";
  // Resampling to 800x600 changes both pictures, names the status after OpenDialogFile and adds no
  // history step.
  main->resizesource(800, 600);
  EXPECT_EQ(doc().source.width(), 800);
  EXPECT_EQ(doc().drawing.height(), 600);
  EXPECT_EQ(form4->preview().X, 300);
  EXPECT_EQ(form4->preview().Y, 0);
  EXPECT_EQ(main->statusText(), "/pictures/edits_photo.png - 800x600 - 72 dpi");
  EXPECT_EQ(program().history.HistoryPosition(), position);
  EXPECT_EQ(reopened, 2);
}

}  // namespace
}  // namespace ol::ui
