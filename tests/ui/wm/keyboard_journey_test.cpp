// The user who works from the keyboard alone: every key goes where the
// keyboard sends it, to the focused control of the active window, and the
// file dialogs are the real ones, answered by typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>

#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "i18n/languages.h"
#include "platform/imageio/imageio.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

namespace fs = std::filesystem;

// The window that the platform sends keys to. While the window manager hands
// the keyboard over (a popup menu closing, on a busy machine) Qt may name none
// for a moment; the key waits for the window that gets it, as in the server's
// queue.
QWindow* KeyWindow() { return QGuiApplication::focusWindow(); }

QWindow* WindowThatGetsTheKey() {
  if (!KeyWindow()) RunUntil([] { return KeyWindow() != nullptr; }, 5000);
  return KeyWindow();
}

// One key as the keyboard gives it: to the window that has the keyboard,
// which hands it to its focused control.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = WindowThatGetsTheKey();
  ASSERT_NE(window, nullptr) << "no window has the keyboard";
  QTest::keyClick(window, Qt::Key(key), modifiers);
}

void Type(const QString& text) {
  for (QChar c : text) {
    QWindow* window = WindowThatGetsTheKey();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, c.toLatin1());
  }
}

// Tab until `control` has the focus; false when Tab goes round without it.
bool TabTo(QWidget* control) {
  for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != control; ++tabs) Press(Qt::Key_Tab);
  return QApplication::focusWidget() == control;
}

// What the user types into the next file dialog once it shows; runs inside
// the dialog's own loop.
void WhenFileDialogShows(std::function<void(QFileDialog&)> keys) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, keys] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow()) return;
    poll->stop();
    poll->deleteLater();
    keys(*dialog);
  });
  poll->start(50);
}

// Types over the file name box and presses Enter until the dialog accepts
// (the first Enter may only close the completer's list).
void TypeNameAndEnter(QFileDialog& dialog, const QString& name) {
  Press(Qt::Key_A, Qt::ControlModifier);
  Type(name);
  for (int i = 0; i < 3 && dialog.isVisible(); ++i) {
    Press(Qt::Key_Return);
    QTest::qWait(50);
  }
}

// Job 1: open a photo, choose an effect, set two sliders, "Draw!", save
// as PNG and quit, with keys only.
void DoTheJobWithKeysOnly() {
  const std::string dir = test::TempPath("keyboard_journey");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string photo = dir + "/harbour.png";
  imageio::WriteFileBytes(photo,
                          imageio::EncodePng(test::MakeTestPicture(300, 200), imageio::PngChannels::Rgb));
  JourneyWindows windows;
  Dialogs().openPicture = DefaultDialogs().openPicture;
  Dialogs().savePicture = DefaultDialogs().savePicture;
  windows.start();
  TForm1& main = *windows.main;

  WhenFileDialogShows([&](QFileDialog& d) { TypeNameAndEnter(d, QString::fromStdString(photo)); });
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(RunUntil([&] { return main.program().doc.source.width() == 300; }));
  ASSERT_TRUE(RunUntil([&] { return KeyWindow() == main.windowHandle(); }, 5000))
      << "the keyboard is back on the main window";

  Press(Qt::Key_F10);
  TForm4& form4 = windows.parameters();
  ASSERT_TRUE(RunUntil([&] { return form4.isActiveWindow(); }));
  constexpr int kCode = 1;  // Pencil sketch 2 (b&w)
  const int row = EffectSettings::RowOfCode(kCode);
  for (int i = 0; i < 40 && form4.effectList().selected() != row; ++i)
    Press(form4.effectList().selected() < row ? Qt::Key_Down : Qt::Key_Up);
  Press(Qt::Key_Escape);  // closes the list, not the window
  ASSERT_EQ(main.program().settings.EffectIndex, kCode);
  ASSERT_TRUE(form4.isVisible());

  EffectSettings& settings = main.program().settings;
  const int first = settings.param(0), second = settings.param(1);
  ASSERT_TRUE(TabTo(form4.slider(0)));
  for (int i = 0; i < 4; ++i) Press(Qt::Key_Right);
  ASSERT_TRUE(TabTo(form4.slider(1)));
  Press(Qt::Key_PageDown);
  Press(Qt::Key_Left);
  EXPECT_EQ(settings.param(0), first + 4);
  EXPECT_EQ(settings.param(1), second - 2);
  const int renders = form4.previewRenders();
  ASSERT_TRUE(RunUntil([&] { return form4.previewRenders() > renders; }, 5000))
      << "the preview follows the keys";

  const int position = main.program().history.HistoryPosition();
  Press(Qt::Key_Return);
  ASSERT_TRUE(RunUntil([&] {
    return main.program().history.HistoryPosition() > position && !main.program().flags.Processing;
  }));
  EXPECT_EQ(settings.param(0), first + 4) << "drawn with the values the keys set";
  // The drawing-parameters window comes back with the keyboard; Esc closes
  // it and gives the keyboard back to the main window.
  ASSERT_TRUE(RunUntil([&] { return form4.isVisible() && KeyWindow() == form4.windowHandle(); }));
  Press(Qt::Key_Escape);
  ASSERT_TRUE(RunUntil([&] { return !form4.isVisible() && KeyWindow() == main.windowHandle(); }));
  const Raster drawing = main.program().doc.drawing;
  EXPECT_NE(drawing, main.program().doc.source);

  const std::string saved = dir + "/sketch.png";
  WhenFileDialogShows([&](QFileDialog& d) {
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QString::fromStdString(dir + "/sketch"));
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(TabTo(types));
    while (types->currentIndex() < 1) Press(Qt::Key_Down);  // the PNG filter
    ASSERT_TRUE(TabTo(d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))));
    Press(Qt::Key_Return);
  });
  Press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(RunUntil([&] { return fs::exists(saved); }, 10000));
  ASSERT_TRUE(RunUntil([&] { return KeyWindow() == main.windowHandle(); }, 5000))
      << "the keyboard is back on the main window";
  EXPECT_EQ(imageio::SniffFormat(imageio::ReadFileBytes(saved)), imageio::Format::Png);
  EXPECT_EQ(imageio::ReadPicture(saved), drawing) << "the file holds the drawing's pixels";

  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(RunUntil([&] { return !main.isVisible(); }, 5000));
  EXPECT_TRUE(windows.errors.empty());
}

TEST(KeyboardJourney, OpenChooseSetTwoSlidersDrawSaveAsPngAndQuitWithKeysOnly) { DoTheJobWithKeysOnly(); }

// The same road at scale 2 (the window-manager tests run it with QT_SCALE_FACTOR=2).
TEST(KeyboardJourney, TheJobWithKeysOnlyAtScale2) { DoTheJobWithKeysOnly(); }

// Alt pressed and released alone (the style's own way) enters the menu bar in
// every language, whose tables carry no mnemonics; the arrows walk and open it.
TEST(KeyboardJourney, AltAloneEntersTheMenuBarInEveryLanguage) {
  JourneyWindows windows;
  windows.start();
  TForm1& main = *windows.main;
  for (const char* language : {"English", "French", "Russian", "German", "Arab"}) {
    SCOPED_TRACE(language);
    const Language* found = FindLanguage(language);
    ASSERT_NE(found, nullptr);
    main.SetLanguage(*found);
    main.activateWindow();
    ASSERT_TRUE(RunUntil([&] { return main.isActiveWindow(); }));
    QMenuBar* bar = main.menuBar();
    Press(Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(RunUntil([&] { return bar->activeAction() != nullptr; }, 2000));
    EXPECT_EQ(bar->activeAction(), bar->actions().front()) << "the first menu is lit";
    Press(bar->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
    Press(Qt::Key_Down);
    ASSERT_TRUE(RunUntil([&] { return bar->actions().at(1)->menu()->isVisible(); }, 2000));
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    ASSERT_TRUE(RunUntil([&] { return !bar->actions().at(1)->menu()->isVisible() && !bar->activeAction(); }));
  }
}

// Esc closes the tool window that has the keyboard, the batch and script
// windows among them.
TEST(KeyboardJourney, EscClosesTheToolWindowThatHasTheFocus) {
  JourneyWindows windows;
  windows.start(test::MakeTestPicture(120, 90));
  TForm1& main = *windows.main;
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<QWidget*()> window;
  } cases[] = {
      {"batch", Qt::Key_B, Qt::ControlModifier, [&] { return static_cast<QWidget*>(main.batchWindow()); }},
      {"script", Qt::Key_F5, Qt::NoModifier, [&] { return static_cast<QWidget*>(main.scriptWindow()); }},
      {"drawing parameters", Qt::Key_F10, Qt::NoModifier,
       [&] { return static_cast<QWidget*>(main.parametersWindow()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main.activateWindow();
    ASSERT_TRUE(RunUntil([&] { return main.isActiveWindow(); }));
    Press(c.key, c.modifiers);
    ASSERT_TRUE(RunUntil([&] { return c.window() && c.window()->isActiveWindow(); }, 5000))
        << "the command gives its window the keyboard";
    Press(Qt::Key_Tab);  // from a control inside the window
    Press(Qt::Key_Escape);
    EXPECT_TRUE(RunUntil([&] { return !c.window()->isVisible(); }, 2000));
  }
  EXPECT_TRUE(windows.errors.empty());
}

}  // namespace
}  // namespace ol::ui
