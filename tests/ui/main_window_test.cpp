/*
 * End-to-end tests of the main window: opening, effect runs, saving, stopping a run with Esc,
 * error messages, the command line, drag and drop, pasting, wallpaper, undo, the quit question,
 * the settings file and the menus, plus two timing primitives. The fixture replaces each dialog
 * with a lambda that records what was asked and returns a preset answer (answer, openAnswer,
 * saveAnswer), so no modal window ever blocks. Tests change these answers between calls to steer
 * each path. DrawAndWait starts an effect and pumps events until the history moves forward and
 * processing has ended.
 */
#include "app/ui/main_window.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <filesystem>
#include <thread>

#include "app/settings_file.h"
#include "i18n/desktop_texts.h"
#include "i18n/languages.h"
#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/pump.h"
#include "kit/ui/raster_image.h"
#include "platform/font_text.h"
#include "platform/imageio/imageio.h"
#include "raster/jpeg_resolution.h"
#include "tests/app/http_test_server.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// Checks from row fromRow to the bottom. If fromRow is at or past the height, the range is empty
// and the result is true. Tests use it to tell whether a run reached the lower part of the
// picture.
bool AllWhite(const Raster& r, int fromRow) {
  for (int y = fromRow; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      if (r.at(x, y) != kWhite) return false;
  return true;
}

// One call to the ask dialog, kept in the order the calls came.
struct Question {
  QString text, caption;
};

struct MainWindowTest : ::testing::Test {
  std::vector<Question> questions;
  std::vector<QString> errors;
  // What every ask returns, whatever the question or icon; true unless a test sets it.
  bool answer = true;
  // The path the open dialog "chooses"; an empty optional acts as Cancel.
  std::optional<QString> openAnswer;
  // The save dialog's choice of path and format filter; empty acts as Cancel.
  std::optional<SaveChoice> saveAnswer;
  // The file name the window offered to the save dialog, recorded even when the dialog is
  // cancelled.
  QString proposedSaveName;
  std::unique_ptr<TForm1> window;

  void SetUp() override {
    DialogService& d = Dialogs();
    d.ask = [this](const QString& text, const QString& caption, QMessageBox::Icon) {
      questions.push_back({text, caption});
      return answer;
    };
    d.showError = [this](const QString& text) { errors.push_back(text); };
    // Information messages go into errors as well, so any message fails the tests that expect
    // errors to stay empty.
    d.inform = d.showError;
    d.openPicture = [this](const QString&) { return openAnswer; };
    d.savePicture = [this](const QString&, const QString& name, int) {
      proposedSaveName = name;
      return saveAnswer;
    };
    window = std::make_unique<TForm1>();
    window->show();
    // The condition never holds, so this just pumps events until the 50 limit runs out, letting
    // the window finish showing.
    RunUntil([] { return false; }, 50);
  }
  void TearDown() override {
    // The window is destroyed while the recording dialogs are still in place; the default dialogs
    // come back afterwards for other tests.
    window.reset();
    Dialogs() = DefaultDialogs();
  }

  Program& program() { return window->program(); }
  Raster photo = test::MakeTestPicture(400, 300);

  // Encodes at quality 95, then writes dpi into the file's density so open and save can be checked
  // against it.
  std::string WriteJpeg(const std::string& name, const Raster& r, int dpi) {
    std::string path = test::TempPath(name);
    imageio::WriteFileBytes(path, imageio::EncodeJpeg(r, 95));
    WriteJpegDensity(path, dpi);
    return path;
  }
  void Open(const std::string& path) {
    openAnswer = QString::fromStdString(path);
    window->Openpicture1Click();
  }
  // Starts an effect as "Draw!" does and waits for its run to end.
  bool DrawAndWait(int code, const std::function<void()>& duringRun = {}) {
    // The run is started through Timer1 at 400, which the next check confirms. The wait ends only
    // when the history is past this position and Processing is false. The result is RunUntil's, so
    // it is false if the run never finished.
    int position = program().history.HistoryPosition();
    window->DrawEffect(code);
    EXPECT_EQ(window->Timer1().interval(), 400);
    return RunUntil([&] {
      // duringRun is called only while Processing is set, so callbacks see the running state.
      if (duringRun && program().flags.Processing) duringRun();
      return program().history.HistoryPosition() > position && !program().flags.Processing;
    });
  }
};

TEST_F(MainWindowTest, OpenRunPencilSketch2AndSaveEachFormat) {
  Open(WriteJpeg("window_photo.jpg", photo, 300));
  EXPECT_EQ(window->statusText(), "window_photo.jpg - 400x300 - 300 dpi");
  // A 400x300 picture is fitted, so zoom never goes above 100.
  EXPECT_LE(window->zoom(), 100);

  bool sawBusy = false, sawRunningMenu = false, sawPopupsOff = false;
  ASSERT_TRUE(DrawAndWait(1, [&] {
    sawBusy = true;
    // |= keeps a true from any poll, since the running menu may show on only some of them.
    sawRunningMenu |= window->runningMenuShown() && window->progressVisible();
    sawPopupsOff |= !window->popupMenusEnabled();
  }));
  for (auto& e : errors) ADD_FAILURE() << e.toStdString();
  EXPECT_TRUE(sawBusy);
  EXPECT_TRUE(sawRunningMenu);
  EXPECT_TRUE(sawPopupsOff);
  EXPECT_FALSE(window->runningMenuShown());
  EXPECT_FALSE(window->progressVisible());
  EXPECT_TRUE(window->popupMenusEnabled());
  EXPECT_EQ(window->Timer1().interval(), 0);
  EXPECT_EQ(window->effectLabelText(), "Pencil sketch 2 (b&w)   ");
  const Raster drawing = program().doc.drawing;
  EXPECT_FALSE(AllWhite(drawing, 150));

  struct Case {
    int filter;
    std::string chosen, written;
  };
  std::string dir = test::TempPath("");
  // Filter 1 with no extension gets ".jpg" added; filter 2 keeps the upper-case ".PNG" as chosen.
  // Only PNG and BMP are compared pixel by pixel, because JPEG is lossy and gets only the width
  // check.
  for (const Case& c : {Case{1, dir + "out", dir + "out.jpg"}, Case{2, dir + "out.PNG", dir + "out.PNG"},
                        Case{3, dir + "out.bmp", dir + "out.bmp"}}) {
    saveAnswer = SaveChoice{QString::fromStdString(c.chosen), c.filter};
    window->Savepicture1Click();
    Raster back = imageio::ReadPicture(c.written);
    EXPECT_EQ(back.width(), 400);
    if (c.filter != 1) {
      EXPECT_EQ(back, drawing) << c.written;
    }
  }
  // Proposed name: the source file's stem plus "_Ombrelucidor.jpg".
  EXPECT_EQ(proposedSaveName, "window_photo_Ombrelucidor.jpg");
  // The saved JPEG keeps the 300 dpi read from the source.
  EXPECT_EQ(ReadJpegDensity(dir + "out.jpg"), 300);
  EXPECT_TRUE(questions.empty());

  // Saving over the JPEG asks first; Cancel leaves it as it was.
  auto before = imageio::ReadFileBytes(dir + "out.jpg");
  // Declining the overwrite question. The dpi changes to 96, so if the file had been written
  // anyway its bytes would differ from before.
  answer = false;
  saveAnswer = SaveChoice{QString::fromStdString(dir + "out.jpg"), 1};
  program().doc.Dpi = 96;
  window->Savepicture1Click();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "?");
  EXPECT_EQ(imageio::ReadFileBytes(dir + "out.jpg"), before);
}

TEST_F(MainWindowTest, EscDuringARunAsksStopsAndTheTailStillRuns) {
  // 900 rows make the run long enough to stop halfway, so the rows from 450 down stay white.
  program().doc.source = test::MakeTestPicture(300, 900);
  program().doc.drawing = program().doc.source;
  int position = program().history.HistoryPosition();
  bool posted = false;
  ASSERT_TRUE(DrawAndWait(1, [&] {
    // Posted once, only after the running menu appears, so Esc lands during the run. Because
    // answer is true, the stop is confirmed.
    if (posted || !window->runningMenuShown()) return;
    posted = true;
    QCoreApplication::postEvent(window.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  }));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "Do you really wish to stop the process?");
  EXPECT_EQ(questions[0].caption, "Interrupt process (ESC)");
  EXPECT_TRUE(AllWhite(program().doc.drawing, 450)) << "the run stopped early";
  EXPECT_EQ(program().history.HistoryPosition(), position + 1) << "the partial drawing is recorded";
  EXPECT_FALSE(window->runningMenuShown());
  EXPECT_TRUE(window->popupMenusEnabled());
  // AbortRequested is cleared later, not at the stop, so the test waits for it.
  ASSERT_TRUE(RunUntil([&] { return !program().flags.AbortRequested; }));

  // Esc with no run in progress asks nothing.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers at once; with no run in progress no question is added.
  QCoreApplication::sendEvent(window.get(), &esc);
  EXPECT_EQ(questions.size(), 1u);
}

// Esc in the middle of a run whose driver paints into a working raster
// (Pencil sketch 1): the pane shows the picture that Save then writes.
TEST_F(MainWindowTest, AfterEscThePaneShowsThePictureThatSaveWrites) {
  program().doc.source = test::MakeTestPicture(600, 450);
  program().doc.drawing = program().doc.source;
  // A full run of effect 1 comes first; effect 0, Pencil sketch 1, is then stopped by Esc.
  ASSERT_TRUE(DrawAndWait(1));
  bool posted = false;
  ASSERT_TRUE(DrawAndWait(0, [&] {
    if (posted || !window->runningMenuShown()) return;
    posted = true;
    QCoreApplication::postEvent(window.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  }));
  ASSERT_EQ(questions.size(), 1u) << "the run was stopped";
  const std::string saved = test::TempPath("cancelled.png");
  saveAnswer = SaveChoice{QString::fromStdString(saved), 2};
  window->Savepicture1Click();
  // Both images go to RGB888 so that only pixels are compared, not storage formats.
  const QImage shown = window->drawingPane().picture().convertToFormat(QImage::Format_RGB888);
  EXPECT_EQ(shown, ToQImage(imageio::ReadPicture(saved)).convertToFormat(QImage::Format_RGB888));
}

TEST_F(MainWindowTest, ARunThatRaisesShowsItsMessageAndGivesTheWindowBack) {
  // 15002 rows go past the row tables, so the run fails with a message containing "Range check
  // error".
  program().doc.source = test::MakeTestPicture(2, 15002);  // more rows than the row tables hold
  program().doc.drawing = program().doc.source;
  window->DrawEffect(1);
  ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }));
  EXPECT_NE(errors[0].toStdString().find("Range check error"), std::string::npos) << errors[0].toStdString();
  EXPECT_FALSE(window->runningMenuShown());
  EXPECT_TRUE(window->popupMenusEnabled());
  EXPECT_EQ(window->zoom(), 100);
}

TEST_F(MainWindowTest, TheCommandLineKeepsTheResolutionAndZoomWhereTheOpenCommandReadsAndFits) {
  const std::string photo350 = WriteJpeg("window_350dpi.jpg", test::MakeTestPicture(2400, 1800), 350);
  const std::string saved = test::TempPath("window_350dpi_saved.jpg");
  struct Road {
    std::function<void()> open;
    std::string status;
    int dpi;
    bool fitted;
  };
  // The command line shows the full path, saves at 72 dpi and does not fit the 2400x1800 picture.
  // Open shows just the file name, keeps 350 dpi and zooms below 100 to fit.
  const Road roads[] = {
      {[&] {
         window->HandleCommandLine({"ombrelucidor", QString::fromStdString(photo350)});
       },
       photo350 + " - 2400x1800 - 72 dpi", 72, false},
      {[&] { Open(photo350); }, "window_350dpi.jpg - 2400x1800 - 350 dpi", 350, true},
  };
  for (const Road& road : roads) {
    road.open();
    EXPECT_EQ(window->statusText().toStdString(), road.status);
    EXPECT_EQ(window->zoom() < 100, road.fitted) << road.status;
    saveAnswer = SaveChoice{QString::fromStdString(saved), 1};
    // Removing the file first means no overwrite question, and the density read back comes from
    // this road's save.
    std::filesystem::remove(saved);
    window->Savepicture1Click();
    EXPECT_EQ(ReadJpegDensity(saved), road.dpi) << road.status;
  }
}

TEST_F(MainWindowTest, CancellingTheOpenDialogKeepsResolutionAndName) {
  Open(WriteJpeg("window_keep.jpg", photo, 300));
  openAnswer.reset();
  window->Openpicture1Click();
  EXPECT_EQ(window->statusText(), "window_keep.jpg - 400x300 - 300 dpi");
  // A cancelled save dialog still records the proposed name, which keeps the opened file's stem.
  saveAnswer.reset();
  window->Savepicture1Click();
  EXPECT_EQ(proposedSaveName, "window_keep_Ombrelucidor.jpg");
}

TEST_F(MainWindowTest, ADroppedFileAndAPastedPictureArrive) {
  std::string png = test::TempPath("window_drop.png");
  imageio::WriteFileBytes(png, imageio::EncodePng(photo, imageio::PngChannels::Rgb));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(png))});
  // sourcePane gives a const reference, but events need a non-const receiver.
  auto* pane = const_cast<PaneWidget*>(&window->sourcePane());
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pane, &enter);
  // The drop is sent only if the drag enter was accepted.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pane, &drop);
  EXPECT_EQ(program().doc.source, photo);
  EXPECT_EQ(program().doc.drawing, photo);
  // A dropped file is shown under the generic name at 72 dpi, not under its file name.
  EXPECT_EQ(window->statusText(), "Ombrelucidor image - 400x300 - 72 dpi");

  Raster sameSize = test::MakeTestPicture(400, 300);
  // A paste of the same 400x300 size replaces only the source; the 120x80 paste that follows
  // replaces the drawing too.
  sameSize.fill(kBlack);
  QGuiApplication::clipboard()->setImage(ToQImage(sameSize));
  window->Colleruneimagedepuislepressepapier1Click();
  EXPECT_EQ(program().doc.source, sameSize);
  EXPECT_EQ(program().doc.drawing, photo) << "a paste of the drawing's size keeps the drawing";
  Raster other = test::MakeTestPicture(120, 80);
  QGuiApplication::clipboard()->setImage(ToQImage(other));
  window->Colleruneimagedepuislepressepapier1Click();
  EXPECT_EQ(program().doc.drawing, other);
}

TEST_F(MainWindowTest, TheCommandLineDownloadsAPicture) {
  auto bytes = imageio::EncodePng(photo, imageio::PngChannels::Rgb);
  std::string png(bytes.begin(), bytes.end());
  test::HttpTestServer server{{
      {"/p.png",
       {test::HttpTestServer::Answer::Body,
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(png.size()), png}},
      {"/page", {test::HttpTestServer::Answer::Body, "HTTP/1.1 200 OK\r\nContent-Length: 6", "<html>"}},
  }};
  int position = program().history.HistoryPosition();
  window->HandleCommandLine({"ombrelucidor", QString::fromStdString(server.url("/p.png"))});
  EXPECT_EQ(program().doc.source, photo);
  // One download adds two history entries.
  EXPECT_EQ(program().history.HistoryPosition(), position + 2);
  EXPECT_EQ(window->statusText(), "Ombrelucidor image - 400x300 - 72 dpi");
  // An HTML page is not a picture: PlatformError is thrown and the source stays as it was.
  EXPECT_THROW(window->HandleCommandLine({"ombrelucidor", QString::fromStdString(server.url("/page"))}),
               PlatformError);
  EXPECT_EQ(program().doc.source, photo);
}

// The save's temporary file appears in the folder while the write runs; a
// watcher thread looks at the cursor at that moment (the GUI thread is busy
// writing, so it cannot look itself).
TEST_F(MainWindowTest, ASaveShowsTheWaitCursorWhileItWrites) {
  const std::string dir = test::TempPath("wait_cursor_save");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // 5000 x 4000 pixels x 3 bytes is 60,000,000 bytes, so the write lasts long enough for the
  // watcher to look.
  program().doc.drawing = Raster(5000, 4000);  // a 60 MB BMP: the write takes a while
  const int watch = inotify_init();
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
  std::atomic<int> shape{-1};
  std::thread watcher([&] {
    char event[sizeof(inotify_event) + 256];
    // read blocks until something is created in the folder. If it fails, shape stays -1 and the
    // check fails.
    if (read(watch, event, sizeof event) <= 0) return;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // No override cursor at all counts as the arrow.
    shape = cursor ? int(cursor->shape()) : int(Qt::ArrowCursor);
  });
  saveAnswer = SaveChoice{QString::fromStdString(dir + "/large.bmp"), 3};
  window->Savepicture1Click();
  // Joined before the descriptor is closed, so the thread never reads a closed descriptor.
  watcher.join();
  close(watch);
  EXPECT_EQ(shape, int(Qt::WaitCursor));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is given back";
  EXPECT_TRUE(std::filesystem::exists(dir + "/large.bmp"));
  std::filesystem::remove_all(dir);
}

TEST_F(MainWindowTest, TheWallpaperIsWrittenAndAppliedOrTheFailureSaid) {
  std::vector<ExternalCommand> ran;
  DesktopServices saved = Desktop();
  // Each desktop service is replaced: documents go to a temp folder, commands are recorded and
  // return 0, and the desktop reports KDE.
  Desktop().documentsFolder = [] { return test::TempPath("docs"); };
  std::filesystem::create_directories(test::TempPath("docs"));
  Desktop().run = [&](const ExternalCommand& c) {
    ran.push_back(c);
    return 0;
  };
  Desktop().desktop = [] { return DesktopInfo{"KDE", ""}; };
  window->EnregistrerenfonddcranWindows1Click();
  ASSERT_EQ(ran.size(), 1u);
  // The command gets the BMP path as its first argument, and that file holds the drawing.
  EXPECT_EQ(ran[0].arguments[0], test::TempPath("docs") + "/Ombrelucidor.bmp");
  EXPECT_EQ(imageio::ReadPicture(ran[0].arguments[0]), program().doc.drawing);
  Desktop().desktop = [] { return DesktopInfo{"", ""}; };
  // With an empty desktop name nothing is run, and a PlatformError is thrown.
  EXPECT_THROW(window->EnregistrerenfonddcranWindows1Click(), PlatformError);
  window->SetLanguage(*FindLanguage("French"));
  try {
    window->EnregistrerenfonddcranWindows1Click();
    ADD_FAILURE() << "no message";
  } catch (const PlatformError& e) {
    // rfind with position 0 checks only for the prefix: the French message starts with the saved
    // path wording.
    EXPECT_EQ(std::string(e.what()).rfind("Le dessin a été enregistré sous", 0), 0u) << e.what();
  }
  // Puts back the real desktop services copied at the start.
  Desktop() = saved;
}

TEST_F(MainWindowTest, UndoAndRedoAfterARun) {
  Raster before = program().doc.drawing;
  ASSERT_TRUE(DrawAndWait(1));
  Raster after = program().doc.drawing;
  window->Annuler1Click();
  EXPECT_EQ(program().doc.drawing.width(), before.width());
  EXPECT_NE(program().doc.drawing, after);
  // After undo the effect label is blank; redo shows the run's label again.
  EXPECT_EQ(window->effectLabelText().trimmed(), "");
  window->Rtablir1Click();
  EXPECT_EQ(window->effectLabelText(), "Pencil sketch 2 (b&w)   ");
}

TEST_F(MainWindowTest, QuittingAsksAboutADrawingChangedSinceItWasLastSaved) {
  std::vector<SaveQuestion> asked;
  SaveAnswer reply = SaveAnswer::Cancel;
  Dialogs().askSave = [&](const SaveQuestion& question) {
    asked.push_back(question);
    return reply;
  };
  // Sends a close event straight to the window; accepted means the quit goes ahead.
  auto quitAccepted = [&] {
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    return close.isAccepted();
  };
  Open(WriteJpeg("quit_photo.jpg", photo, 72));
  EXPECT_TRUE(quitAccepted()) << "a picture just opened";
  EXPECT_TRUE(asked.empty());

  ASSERT_TRUE(DrawAndWait(1));
  EXPECT_FALSE(quitAccepted()) << "Cancel";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "The drawing has changed since it was last saved. Save it before quitting?");
  // Joining the three button texts checks all of them in one comparison.
  EXPECT_EQ(asked[0].save + asked[0].discard + asked[0].cancel, "SaveDiscardCancel");
  reply = SaveAnswer::Discard;
  EXPECT_TRUE(quitAccepted());

  reply = SaveAnswer::Save;
  saveAnswer.reset();
  // Save was chosen but the save dialog was cancelled, so the quit is refused.
  EXPECT_FALSE(quitAccepted()) << "the save dialog was cancelled";
  const std::string path = test::TempPath("quit_drawing.png");
  std::filesystem::remove(path);
  saveAnswer = SaveChoice{QString::fromStdString(path), 2};
  EXPECT_TRUE(quitAccepted());
  EXPECT_EQ(imageio::ReadPicture(path), program().doc.drawing);
  asked.clear();
  // Once saved, no question is asked, neither after undo back to the opened picture nor after redo
  // to the saved drawing.
  EXPECT_TRUE(quitAccepted()) << "saved";
  window->Annuler1Click();
  EXPECT_TRUE(quitAccepted()) << "back at the opened picture";
  window->Rtablir1Click();
  EXPECT_TRUE(quitAccepted()) << "forward to the saved drawing";
  EXPECT_TRUE(asked.empty());

  // With a run marked as still painting, the question comes even though the drawing was saved; it
  // and its buttons are in the language chosen just before.
  program().flags.Processing = true;  // a run still painting
  reply = SaveAnswer::Cancel;
  window->SetLanguage(*FindLanguage("French"));
  EXPECT_FALSE(quitAccepted());
  program().flags.Processing = false;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.toStdString(), DesktopTextsFor("French").quitQuestion) << "in the chosen language";
  EXPECT_EQ(asked[0].save + " / " + asked[0].discard + " / " + asked[0].cancel,
            QString::fromUtf8("Enregistrer / Ne pas enregistrer / Annuler"));
}

TEST(Primitives, IdleRunsOnlyOutsidePumpsAndDialogs) {
  RunFlags flags;
  // IdleHandler calls the lambda at idle moments, and the lambda clears the run flags.
  IdleHandler idle([&] { ClearRunFlagsAtIdle(flags); });
  bool stillSetInPump = false, stillSetInDialog = false;
  QTimer::singleShot(0, [&] {
    flags.AbortRequested = true;
    // Twenty pumps with 1 ms sleeps must not count as idle, and neither must a nested loop running
    // for 30 while IdleSuppressed is alive. The flag is cleared only after this callback returns.
    for (int i = 0; i < 20; ++i) {
      PumpMessages();
      SleepMs(1);
    }
    stillSetInPump = flags.AbortRequested;
    IdleSuppressed dialogOpen;
    QEventLoop modal;
    QTimer::singleShot(30, &modal, &QEventLoop::quit);
    modal.exec();
    stillSetInDialog = flags.AbortRequested;
  });
  EXPECT_TRUE(RunUntil([&] { return stillSetInDialog && !flags.AbortRequested; }, 3000));
  EXPECT_TRUE(stillSetInPump);
}

TEST(Primitives, SettingTheSameIntervalKeepsTheCountdown) {
  QElapsedTimer clock;
  qint64 tickedAt = -1;
  PlatformTimer* self = nullptr;
  // The tick stores when it happened and sets the interval to 0, which stops the timer.
  PlatformTimer timer([&] {
    tickedAt = clock.elapsed();
    self->setInterval(0);
  });
  self = &timer;
  clock.start();
  timer.setInterval(300);
  // Setting the same 300 at 200 keeps the countdown, so the tick comes near 300. A restart would
  // tick near 500 and fail the check against 450.
  QTimer::singleShot(200, [&] { timer.setInterval(300); });
  ASSERT_TRUE(RunUntil([&] { return tickedAt >= 0; }, 2000));
  EXPECT_LT(tickedAt, 450);
  EXPECT_FALSE(timer.running());
}

TEST_F(MainWindowTest, TheSettingsFileIsReadAtTheFirstActivationAndWrittenAtClose) {
  StoredSettings stored;
  stored.skin = "3";
  stored.left = 5, stored.top = 20, stored.width = 790, stored.height = 500;
  stored.OpenDirectory = "/srv/pictures";
  stored.TextureIndex = 5;
  stored.TextureStrength = 1;
  stored.text = "kept for the text window";
  // Six items means indexes 0 to 5, so 9 is read as 5, and 5 is what gets written back.
  stored.FrameStyle = 9;  // a hand-edited file: the style list has six items
  stored.margin = 40;
  stored.fontName = "DejaVu Serif";
  stored.fontStyle = "Bold ";
  ASSERT_TRUE(WriteSettingsFile(SettingsFilePath(), stored));

  auto second = std::make_unique<TForm1>();
  second->show();
  second->activateWindow();
  Program& p = second->program();
  // The file is read at the first activation; TextureIndex turning 5 shows it has been read.
  ASSERT_TRUE(RunUntil([&] { return p.settings.TextureIndex == 5; }));
  second->AppIdle();
  // Skin "3" gives Obsidian, applied only by AppIdle; Slate, chosen before closing, is written as
  // "2".
  EXPECT_EQ(second->windowStyle(), WindowStyle::Obsidian) << "applied at the first idle moment";
  EXPECT_EQ(p.doc.OpenDirectory, "/srv/pictures");
  EXPECT_EQ(p.settings.TextureIndex, 5);
  EXPECT_EQ(second->size(), QSize(790, 500));
  EXPECT_EQ(p.frames.FrameStyle, 5);
  EXPECT_EQ(p.frames.Margin, 40);
  EXPECT_EQ(p.text.DialogFont.Name, "DejaVu Serif");
  // The "Bold " style text sets the bold bit of the font style.
  EXPECT_EQ(p.text.DialogFont.Style & kFontBold, unsigned(kFontBold));

  p.settings.TextureIndex = 8;
  second->applyWindowStyle(WindowStyle::Slate);
  second->close();
  SettingsRead written = ReadSettingsFile(SettingsFilePath());
  // The file written at close has the number of lines kSettingsLines gives, and it keeps the text
  // field unchanged.
  EXPECT_EQ(written.lines, kSettingsLines);
  EXPECT_EQ(written.values.skin, "2");
  EXPECT_EQ(written.values.TextureIndex, 8);
  EXPECT_EQ(written.values.width, 790);
  EXPECT_EQ(written.values.text, "kept for the text window");
  EXPECT_EQ(written.values.FrameStyle, 5);
  EXPECT_EQ(written.values.margin, 40);
}

}  // namespace
}  // namespace ol::ui

namespace ol::ui {
namespace {

// Returns the first action of menu that opens a submenu and whose text equals title exactly; null
// when none does.
QMenu* SubMenu(QMenu* menu, const QString& title) {
  for (QAction* a : menu->actions())
    if (a->menu() && a->text() == title) return a->menu();
  return nullptr;
}

TEST_F(MainWindowTest, TheEffectMenuOpensWithItsFirstFamilyHeading) {
  QMenu* edit = window->menuBar()->actions().value(1)->menu();
  QMenu* effects = SubMenu(edit, QStringLiteral("Drawing style"));
  ASSERT_NE(effects, nullptr);
  const QList<QAction*> items = effects->actions();
  ASSERT_FALSE(items.isEmpty());
  EXPECT_FALSE(items.first()->isSeparator());
  EXPECT_EQ(items.first()->text(), QStringLiteral("Pencil sketch effects"));
  // The family heading is a disabled, bold action, not a separator, so it can't be chosen as an
  // effect.
  EXPECT_FALSE(items.first()->isEnabled()) << "a heading is not a command";
  EXPECT_TRUE(items.first()->font().bold());
  EXPECT_FALSE(items.last()->isSeparator());
  const auto shown = [&](const QString& text) {
    return std::any_of(items.begin(), items.end(), [&](QAction* a) { return a->text() == text; });
  };
  // "&&" in action text shows one literal &, so it does not mark a hot key.
  EXPECT_TRUE(shown(QStringLiteral("Pen && Ink sketch effects"))) << "a heading's & is shown, not a hot key";
  EXPECT_TRUE(shown(QStringLiteral("Pen && Ink sketch 1")));
}

TEST_F(MainWindowTest, RedoAndZoomHaveTheUsualKeys) {
  QMenu* edit = window->menuBar()->actions().value(1)->menu();
  // Redo is the Edit menu's second item and answers to all three key combinations.
  QAction* redo = edit->actions().value(1);
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        QKeySequence(Qt::CTRL | Qt::Key_Y)})
    EXPECT_TRUE(redo->shortcuts().contains(keys)) << keys.toString().toStdString();
  auto zoomKey = [&](const QKeySequence& keys) {
    // Triggers the first window action that has the key combination; false when no action has it.
    for (QAction* a : window->actions())
      if (a->shortcuts().contains(keys)) return a->trigger(), true;
    return false;
  };
  window->setZoom(100);
  ASSERT_TRUE(zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
  // From 100, Ctrl++ gives 200, and two Ctrl+- from there give 90.
  EXPECT_EQ(window->zoom(), 200);
  ASSERT_TRUE(zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Minus)));
  ASSERT_TRUE(zoomKey(QKeySequence(Qt::CTRL | Qt::Key_Minus)));
  EXPECT_EQ(window->zoom(), 90);
  // Ctrl+0 only has to exist as a shortcut; the zoom it sets is not checked.
  ASSERT_TRUE(zoomKey(QKeySequence(Qt::CTRL | Qt::Key_0)));
}

}  // namespace
}  // namespace ol::ui
