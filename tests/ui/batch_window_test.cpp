/*
 * Drives the batch window (TForm2) from a main window (TForm1) that also has the
 * drawing-parameters window (TForm4) attached, with the dialog service swapped for lambdas that
 * record messages and hand back preset file lists and folders. Each test gets its own in/ and out/
 * folders named after the test; picture() writes a small PNG into in/ and saved() looks for the
 * prefixed result in out/. A run starts with Button5Click, and the tests read its results right
 * after that call returns. Timers parented to form2 act while the run is going: drawWhenShown
 * presses Draw once the parameters window shows, and other timers drop a file or cancel mid-run.
 */
#include "automation/ui/batch_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <filesystem>

#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "app/ui/main_window.h"
#include "platform/imageio/imageio.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

namespace fs = std::filesystem;

// RunUntil with a predicate that is never true, so only the time limit ends it and the event loop
// runs for ms milliseconds.
void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

struct BatchWindowTest : ::testing::Test {
  // Every text passed to showError, and in one test also to inform; most tests expect it to stay
  // empty.
  std::vector<QString> errors;
  // What the picture-open dialog returns; addFiles sets it just before pressing the add button.
  QStringList chosenFiles;
  // What the choose-folder dialog returns.
  std::optional<QString> chosenFolder;
  std::unique_ptr<TForm1> main;
  // Created with new and passed to the main window; the fixture deletes only main.
  TForm4* form4 = nullptr;
  TForm2* form2 = nullptr;
  // Both end in a slash, so file names are appended directly.
  std::string in, out;

  void SetUp() override {
    // The dialogs are replaced before any window is built.
    DialogService& d = Dialogs();
    d.showError = [this](const QString& text) { errors.push_back(text); };
    d.openPictures = [this](const QString&) { return chosenFiles; };
    d.chooseFolder = [this](const QString&) { return chosenFolder; };
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    form2 = new TForm2(*main);
    main->setBatchWindow(form2);
    // Runs use effect index 1 unless a test sets another.
    main->program().settings.EffectIndex = 1;
    main->show();
    // Lets the event loop handle showing the main window before the test acts.
    Wait(50);
    // A folder per test name keeps tests from seeing each other's files; remove_all clears what an
    // earlier run left.
    std::string dir = test::TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    in = dir + "/in/";
    out = dir + "/out/";
    fs::create_directories(in);
    fs::create_directories(out);
  }
  void TearDown() override {
    // The windows go first; the dialog service is then reset, because its lambdas capture this
    // fixture.
    main.reset();
    Dialogs() = DefaultDialogs();
  }
  QString picture(const std::string& name) {
    // A 40x60 RGB PNG; the full path comes back as the list entry.
    imageio::WriteFileBytes(in + name,
                            imageio::EncodePng(test::MakeTestPicture(40, 60), imageio::PngChannels::Rgb));
    return QString::fromStdString(in + name);
  }
  // A result is named kBatchOutputPrefix followed by the input's file name.
  bool saved(const std::string& name) const { return fs::exists(out + kBatchOutputPrefix + name); }
  void addFiles(const QStringList& files) {
    chosenFiles = files;
    form2->Button1Click();
  }
  // "Draw!" on the parameters window as soon as the run shows it.
  void drawWhenShown() {
    // Polls every 5 ms; deleteLater on the first tick that finds form4 visible stops further
    // ticks, so Draw is pressed once.
    auto* poll = new QTimer(form2);
    QObject::connect(poll, &QTimer::timeout, form2, [=, this] {
      if (!form4->isVisible()) return;
      poll->deleteLater();
      form4->Draw();
    });
    poll->start(5);
  }
};

TEST_F(BatchWindowTest, MenuShowsTheWindowAndDrawOnlyClosesTheParameters) {
  // The parameters window is open beforehand to check that opening the batch window hides it.
  form4->show();
  main->Batchprocessing1Click();
  EXPECT_TRUE(form2->isVisible());
  EXPECT_FALSE(form4->isVisible());
  EXPECT_TRUE(main->program().pipeline.batchVisible());
  form4->show();
  // In batch mode Draw is expected to hide the parameters window without starting the main
  // window's Timer1.
  form4->Draw();
  EXPECT_FALSE(form4->isVisible());
  EXPECT_FALSE(main->Timer1().running());
  form2->close();
  EXPECT_FALSE(main->program().pipeline.batchVisible());
}

TEST_F(BatchWindowTest, ProcessWithAnEmptyListSaysSoAndStaysOpen) {
  // inform is routed to errors as well, so the notice can be counted.
  Dialogs().inform = [this](const QString& text) { errors.push_back(text); };
  main->Batchprocessing1Click();
  form2->Button5Click();
  EXPECT_TRUE(form2->isVisible());
  ASSERT_EQ(errors.size(), 1u);
  // Exactly one message, starting with "There are no files", and the window stays open.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("There are no files"))) << errors[0].toStdString();
  errors.clear();
}

TEST_F(BatchWindowTest, TheWindowShowsTheEffectItWillApply) {
  // Index 0 is expected to read "Pencil sketch 1" in the window's effect line.
  main->program().settings.EffectIndex = 0;
  main->Batchprocessing1Click();
  EXPECT_EQ(form2->effectLine().toStdString(), "Drawing style: Pencil sketch 1");
}

TEST_F(BatchWindowTest, RunProcessesTheFilesListedWhenItStarted) {
  main->Batchprocessing1Click();
  addFiles({picture("a.png"), picture("b.png")});
  EXPECT_EQ(form2->outputFolder().text().toStdString(), in);  // the folder of the first file
  // chopped(1) drops the trailing slash: picking ".../out" is expected to show ".../out/" in the
  // field after Button2Click.
  chosenFolder = QString::fromStdString(out).chopped(1);
  form2->Button2Click();
  EXPECT_EQ(form2->outputFolder().text().toStdString(), out);
  bool dropped = false;
  auto* drop = new QTimer(form2);
  // Ticks every 1 ms and drops late.png once, at the first tick where Processing is set, that is
  // during the run.
  QObject::connect(drop, &QTimer::timeout, form2, [&, this] {
    if (dropped || !main->program().flags.Processing) return;
    dropped = true;
    form2->FilesDrop({picture("late.png")});
  });
  drop->start(1);
  drawWhenShown();
  form2->Button5Click();
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(saved("a.png"));
  EXPECT_TRUE(saved("b.png"));
  // late.png arrived after the run began, so it is not saved, and the list is still empty at the
  // end.
  EXPECT_FALSE(saved("late.png"));
  EXPECT_EQ(form2->fileList().count(), 0);
  EXPECT_FALSE(form2->isVisible());
  EXPECT_FALSE(form4->isVisible());
  // The document is left holding the last file processed.
  EXPECT_EQ(main->program().doc.ImageName, in + "b.png");
}

TEST_F(BatchWindowTest, CancelDuringTheSecondFileStopsAndClosesLater) {
  main->Batchprocessing1Click();
  addFiles({picture("a.png"), picture("b.png"), picture("c.png")});
  form2->outputFolder().setText(QString::fromStdString(out));
  const std::string second = in + "b.png";
  auto* watch = new QTimer(form2);
  QObject::connect(watch, &QTimer::timeout, form2, [=, this] {
    // Waits until the second file is the current image; once BatchCancelled is set, later ticks do
    // nothing.
    if (main->program().doc.ImageName != second || form2->model().BatchCancelled) return;
    watch->stop();  // one press: the close clears the cancel flag again
    form2->Button4Click();
  });
  watch->start(1);
  drawWhenShown();
  form2->Button5Click();
  // The first file was saved before the cancel; b and c are not.
  EXPECT_TRUE(saved("a.png"));
  EXPECT_FALSE(saved("b.png"));
  EXPECT_FALSE(saved("c.png"));
  EXPECT_EQ(form2->fileList().count(), 0);
  // Right after the run returns the window is still open; it is expected to close within 3 s, with
  // both flags cleared.
  EXPECT_TRUE(form2->isVisible());
  EXPECT_TRUE(RunUntil([this] { return !form2->isVisible(); }, 3000));
  EXPECT_FALSE(main->program().flags.Processing);
  EXPECT_FALSE(main->program().flags.AbortRequested);
}

TEST_F(BatchWindowTest, UnreadableFileShowsTheErrorAndKeepsTheList) {
  main->Batchprocessing1Click();
  // Three bytes that do not form a picture.
  imageio::WriteFileBytes(in + "bad.png", std::vector<std::uint8_t>{1, 2, 3});
  addFiles({picture("a.png"), QString::fromStdString(in + "bad.png")});
  form2->outputFolder().setText(QString::fromStdString(out));
  drawWhenShown();
  // The read failure is expected to surface as exactly one error message; Guarded wraps the call.
  Guarded([this] { form2->Button5Click(); });
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(saved("a.png"));
  // After the failure both entries remain and the window stays open, while a.png, which came
  // first, was saved.
  EXPECT_EQ(form2->fileList().count(), 2);
  EXPECT_TRUE(form2->isVisible());
}

TEST_F(BatchWindowTest, DeleteKeyRemovesExactlyTheSelectedFiles) {
  main->Batchprocessing1Click();
  // The paths need not exist; adding only lists them.
  addFiles({"/p/a.png", "/p/b.png", "/p/c.png", "/p/d.png"});
  // Rows 1 and 3 hold b and d, so a and c should remain in the model and in the widget.
  form2->fileList().item(1)->setSelected(true);
  form2->fileList().item(3)->setSelected(true);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&form2->fileList(), &del);
  EXPECT_EQ(form2->model().Files, (std::vector<std::string>{"/p/a.png", "/p/c.png"}));
  EXPECT_EQ(form2->fileList().count(), 2);
}

TEST_F(BatchWindowTest, OutputFolderThatIsNoFolderIsEmptiedOnExit) {
  // A folder that does not exist is cleared on leaving the field; an existing one is kept as
  // typed.
  form2->outputFolder().setText(QString::fromStdString(in + "missing/"));
  form2->Edit1Exit();
  EXPECT_TRUE(form2->outputFolder().text().isEmpty());
  form2->outputFolder().setText(QString::fromStdString(in));
  form2->Edit1Exit();
  EXPECT_EQ(form2->outputFolder().text().toStdString(), in);
}

}  // namespace
}  // namespace ol::ui
