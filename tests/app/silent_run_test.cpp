/*
 * Runs the built program in -silent mode as a child process and checks the pictures it writes, its
 * exit status and its stderr. RunSilent passes each argument single-quoted after -silent, so empty
 * strings keep their position, and it collects stderr from a temporary file. Each test starts from
 * a fresh folder holding a 64 by 48 PNG input.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/imageio/imageio.h"
#include "tests/test_support.h"

namespace ol {
namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode;
  std::string errors;
};

// The text must hold no single quote of its own, since none is escaped.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

Result RunSilent(const std::vector<std::string>& args) {
  std::string errPath = test::TempPath("stderr.txt");
  std::string cmd = Quote(OL_EXECUTABLE) + " -silent";
  for (const std::string& a : args) cmd += " " + Quote(a);
  // Only stderr is redirected; stdout goes to the test's own output.
  int status = std::system((cmd + " 2>" + Quote(errPath)).c_str());
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  // WEXITSTATUS takes the program's exit code out of the wait status that std::system returns.
  return {WEXITSTATUS(status), text.str()};
}

struct SilentRunTest : ::testing::Test {
  std::string dir, input;
  void SetUp() override {
    dir = test::TempPath("silent");
    // The folder is cleared and recreated so that files from an earlier run cannot satisfy a
    // check.
    fs::remove_all(dir);
    fs::create_directories(dir);
    input = dir + "/in.png";
    imageio::WriteFileBytes(input, imageio::EncodePng(test::MakeTestPicture(64, 48), imageio::PngChannels::Rgb));
  }
  std::string at(const std::string& name) const { return dir + "/" + name; }
};

TEST_F(SilentRunTest, ConvertsAndNamesTheOutput) {
  struct Case {
    std::string output, expected;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {"sketch", "sketch.jpg", {"2"}},
      {"out.jpg", "out.jpg", {"2", "", "", "", "", "", "Y", "Y", "yes"}},
      {"out.JPG", "out.JPG.jpg", {"2", "300", "", "999"}},
      {"out.jpeg", "out.jpeg.jpg", {"27"}},
  };
  // A missing .jpg ending is appended, and the match is case-sensitive, so out.JPG and out.jpeg
  // both gain .jpg. The uppercase Y in the tenth argument leaves the size unchanged, whereas the
  // next test's lowercase y in that position adds a frame.
  for (const Case& c : cases) {
    std::vector<std::string> args{input, at(c.output)};
    args.insert(args.end(), c.rest.begin(), c.rest.end());
    Result r = RunSilent(args);
    EXPECT_EQ(r.exitCode, 0) << c.output << ": " << r.errors;
    ASSERT_TRUE(fs::exists(at(c.expected))) << c.expected;
    Raster out = imageio::ReadPicture(at(c.expected));
    EXPECT_EQ(out.width(), 64);
    EXPECT_EQ(out.height(), 48);
  }
}

TEST_F(SilentRunTest, ATickedFrameFramesTheFileInTheSimpleStyle) {
  Result r = RunSilent({input, at("framed"), "2", "", "", "", "", "", "", "y"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  Raster out = imageio::ReadPicture(at("framed.jpg"));
  // The frame adds 150 pixels to each dimension.
  ASSERT_EQ(out.width(), 64 + 150);
  ASSERT_EQ(out.height(), 48 + 150);
  EXPECT_LT(out.at(30, 30).g, 40) << "the black fill of the margin";
}

TEST_F(SilentRunTest, WithoutInputConvertsTheStartupPictureAndTheTextureNumberChoosesTheTile) {
  // An empty input name selects the built-in startup picture, which is 1024 by 683.
  Result r = RunSilent({"", at("start"), "2"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  Raster start = imageio::ReadPicture(at("start.jpg"));
  EXPECT_EQ(start.width(), 1024);
  EXPECT_EQ(start.height(), 683);
  std::vector<std::string> textured{input, at("t1"), "2", "", "", "", "", "", "", "", "y", "1"};
  ASSERT_EQ(RunSilent(textured).exitCode, 0);
  // Only the output name and the twelfth argument, the texture number, change between the two
  // runs.
  textured[1] = at("t5"), textured[11] = "5";
  ASSERT_EQ(RunSilent(textured).exitCode, 0);
  EXPECT_NE(imageio::ReadPicture(at("t1.jpg")), imageio::ReadPicture(at("t5.jpg")));
  // The lowest integer less one: the sanitizer build stops on an overflow.
  textured[1] = at("lowest"), textured[11] = "-2147483648";
  const Result lowest = RunSilent(textured);
  EXPECT_EQ(lowest.exitCode, 0) << lowest.errors;
  EXPECT_TRUE(fs::exists(at("lowest.jpg")));
}

TEST_F(SilentRunTest, EachStartSeedsTheGeneratorFromTheClock) {
  // The oil pastel draws on from the generator's state without seeding it.
  for (const char* name : {"pastel1", "pastel2"}) ASSERT_EQ(RunSilent({input, at(name), "17"}).exitCode, 0);
  EXPECT_NE(imageio::ReadFileBytes(at("pastel1.jpg")), imageio::ReadFileBytes(at("pastel2.jpg")));
}

TEST_F(SilentRunTest, FailuresExitNonZeroWithTheirMessageAndWriteNothing) {
  std::ofstream(at("notes.txt")) << "not a picture";
  std::ofstream(at("broken.png")) << "\x89PNG\r\n\x1a\n broken";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{at("missing.png"), at("a"), "2"}, "missing.png"},
      {{at("notes.txt"), at("a"), "2"}, "notes.txt"},
      {{at("broken.png"), at("a"), "2"}, ""},
      {{input, at("a"), "two"}, "'two' is not a valid integer value"},
      {{input, at("a"), "2", "1x"}, "'1x' is not a valid integer value"},
      {{input, at("no/such/dir/a"), "2"}, "a.jpg"},
      {{input, at("a"), "0"}, "Effect number 0 is outside 1..27"},
      {{input, at("a"), "28"}, "Effect number 28"},
      {{input, at("a"), "-2147483648", "50"}, "Effect number -2147483648"},
      {{"", at("a"), "1000", "50"}, "Effect number 1000"},
  };
  for (const Case& c : cases) {
    Result r = RunSilent(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args[0];
    // For broken.png the message is empty, which find always locates, so only the exit code and
    // the missing output are checked.
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(at("a.jpg")));
  }
  // No file with .tmp in its name is left behind by any failed run.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SilentRunTest, WithoutAnOutputNameItPrintsTheUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {input}, {input, ""}, {input, "", "2"}}) {
    Result r = RunSilent(args);
    // Exit code 2, with the usage at the very start of stderr, whenever the output name is missing
    // or empty.
    EXPECT_EQ(r.exitCode, 2) << args.size();
    EXPECT_EQ(r.errors.rfind("usage: ombrelucidor -silent", 0), 0u) << r.errors;
  }
}

}  // namespace
}  // namespace ol
