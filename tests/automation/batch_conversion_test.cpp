/*
 * Tests batch conversion. BatchOutputName builds an output path, and RunBatch is driven through
 * the BatchTest fixture. The fixture writes small PNG, JPEG and BMP pictures into a fresh
 * temporary input folder and points the model at an empty output folder. Its hooks count calls,
 * tick the pipeline's effect timer and record each index RunBatch selects. Each test then checks
 * the BatchEnd result, which files reached the output folder and what is left in model.Files.
 */
#include "automation/batch_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/imageio/imageio.h"
#include "tests/test_support.h"

namespace ol {
namespace {

namespace fs = std::filesystem;

// With or without a trailing slash the folder gets one separator, an empty folder gives a bare
// relative name, and the extension keeps its case.
TEST(BatchOutputName, PrefixesTheFileNameInTheOutputFolder) {
  struct Case {
    const char *folder, *file, *expected;
  } cases[] = {
      {"/out/", "/photos/cat.png", "/out/Ombrelucidor - cat.png"},
      {"/out/", "/photos/dog.JPG", "/out/Ombrelucidor - dog.JPG"},
      {"", "/photos/cat.png", "Ombrelucidor - cat.png"},  // the current folder
      {"/out", "/photos/cat.bmp", "/out/Ombrelucidor - cat.bmp"},
  };
  // Streaming c.folder names the failing case.
  for (const Case& c : cases) EXPECT_EQ(BatchOutputName(c.folder, c.file), c.expected) << c.folder;
}

// Each test gets a fresh Program and BatchModel. The in and out paths end in a slash, so helpers
// can append file names directly.
struct BatchTest : ::testing::Test {
  Program program;
  BatchModel model;
  std::string in, out;
  std::vector<int> selected;
  int choices = 0;
  // Hooks in positional order: the first counts calls in choices, the second renders by ticking
  // the effect timer, the third logs each selected index, the fourth does nothing and the last is
  // left empty. Tests may swap hooks.render.
  BatchHooks hooks{[this] { ++choices; },
                   [this] { program.pipeline.EffectTimerTick(); },
                   [this](int i) { selected.push_back(i); },
                   [] {},
                   {}};

  void SetUp() override {
    // The folder is named after the running test so tests never share files, and remove_all clears
    // anything left by an earlier run before the folders are recreated.
    std::string dir = test::TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    in = dir + "/in/";
    out = dir + "/out/";
    fs::create_directories(in);
    fs::create_directories(out);
    model.OutputDirectory = out;
    // A non-zero effect index is selected; the first test checks that the saved picture differs
    // from its source.
    program.settings.EffectIndex = 1;
  }
  std::string addPicture(const std::string& name) {
    Raster r = test::MakeTestPicture(24, 48);
    std::string ext = name.substr(name.rfind('.'));
    // The encoder is chosen by a case-sensitive extension match, so "b.JPG" and any other
    // extension fall through to JPEG at quality 95.
    auto bytes = ext == ".png"   ? imageio::EncodePng(r, imageio::PngChannels::Rgb)
                 : ext == ".bmp" ? imageio::EncodeBmp(r)
                                 : imageio::EncodeJpeg(r, 95);
    imageio::WriteFileBytes(in + name, bytes);
    model.Files.push_back(in + name);
    return in + name;
  }
  std::string output(const std::string& name) const { return out + kBatchOutputPrefix + name; }
  // The format is sniffed from the saved bytes, not the name, so the check sees the real encoding.
  imageio::Format formatOf(const std::string& path) const {
    return imageio::SniffFormat(imageio::ReadFileBytes(path));
  }
};

TEST_F(BatchTest, EachFileIsRenderedAndSavedInItsSourcesFormat) {
  addPicture("a.png");
  addPicture("b.JPG");
  addPicture("c.bmp");
  EXPECT_EQ(RunBatch(program, model, hooks), BatchEnd::Finished);
  // The choice hook runs once per run, not once per file, and the files are selected in list
  // order.
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(formatOf(output("a.png")), imageio::Format::Png);
  EXPECT_EQ(formatOf(output("b.JPG")), imageio::Format::Jpeg);
  EXPECT_EQ(formatOf(output("c.bmp")), imageio::Format::Bmp);
  Raster source = imageio::ReadPicture(in + "a.png");
  EXPECT_NE(imageio::ReadPicture(output("a.png")), source);  // the effect ran
  // A finished run empties the list and leaves the last file as the document's image.
  EXPECT_TRUE(model.Files.empty());
  EXPECT_EQ(program.doc.ImageName, in + "c.bmp");
}

// The empty list is reported before any busy check. In neither case is the choice hook called, the
// list changed or anything written.
TEST_F(BatchTest, EmptyListOrBusyProgramRunsNothing) {
  EXPECT_EQ(RunBatch(program, model, hooks), BatchEnd::EmptyList);
  addPicture("a.png");
  program.flags.Processing = true;
  EXPECT_EQ(RunBatch(program, model, hooks), BatchEnd::Busy);
  EXPECT_EQ(choices, 0);
  EXPECT_EQ(model.Files.size(), 1u);
  EXPECT_TRUE(fs::is_empty(out));
}

// Three non-picture bytes stop the run at the second file. Output made before it stays, nothing
// after it is written, and the list keeps all three entries.
TEST_F(BatchTest, UnreadableFileEndsTheRunAndKeepsTheList) {
  addPicture("a.png");
  imageio::WriteFileBytes(in + "bad.png", std::vector<std::uint8_t>{1, 2, 3});
  model.Files.push_back(in + "bad.png");
  addPicture("c.png");
  try {
    RunBatch(program, model, hooks);
    ADD_FAILURE() << "no error";
  } catch (const PlatformError& e) {
    // rfind with position 0 is a prefix test: the message must start with the path and ": ".
    EXPECT_EQ(std::string(e.what()).rfind(in + "bad.png: ", 0), 0u)
        << "the message names the file: " << e.what();
  }
  EXPECT_TRUE(fs::exists(output("a.png")));
  EXPECT_FALSE(fs::exists(output("bad.png")));
  EXPECT_FALSE(fs::exists(output("c.png")));
  EXPECT_EQ(model.Files.size(), 3u);
}

TEST_F(BatchTest, CancelDuringTheSecondFileSavesNothingMore) {
  addPicture("a.png");
  std::string second = addPicture("b.png");
  addPicture("c.png");
  bool effectStopped = false;
  program.pipeline.pumpMessages = [&] {
    // Cancels only while the second file is the document, and only once, because stopped() turns
    // true after the first Cancel.
    if (program.doc.ImageName == second && !model.stopped()) model.Cancel(program.flags);
  };
  // Records whether a timer tick reported true while AbortRequested was set.
  hooks.render = [&] { effectStopped = program.pipeline.EffectTimerTick() && program.flags.AbortRequested; };
  EXPECT_EQ(RunBatch(program, model, hooks), BatchEnd::Cancelled);
  EXPECT_TRUE(effectStopped);
  EXPECT_TRUE(fs::exists(output("a.png")));
  EXPECT_FALSE(fs::exists(output("b.png")));
  EXPECT_FALSE(fs::exists(output("c.png")));
  EXPECT_TRUE(model.Files.empty());
}

TEST_F(BatchTest, CancelSeenAfterTheDelayedCloseClearedItsFlag) {
  addPicture("a.png");
  addPicture("b.png");
  hooks.render = [&] {
    model.Cancel(program.flags);
    // Clearing BatchCancelled right after Cancel stands for a close that reset it; RunBatch must
    // still end as Cancelled and save not even the first file.
    model.BatchCancelled = false;
  };
  EXPECT_EQ(RunBatch(program, model, hooks), BatchEnd::Cancelled);
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(BatchTest, ExistingOutputIsReplacedOnlyWhenOverwriteIsTicked) {
  addPicture("a.png");
  const std::vector<std::uint8_t> old{'o', 'l', 'd'};
  imageio::WriteFileBytes(output("a.png"), old);
  // With Overwrite off, the existing output's bytes are left as they were.
  RunBatch(program, model, hooks);
  EXPECT_EQ(imageio::ReadFileBytes(output("a.png")), old);
  addPicture("a.png");
  model.Overwrite = true;
  RunBatch(program, model, hooks);
  EXPECT_EQ(formatOf(output("a.png")), imageio::Format::Png);
}

}  // namespace
}  // namespace ol
