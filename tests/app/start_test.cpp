// What a start prints before any window: --help, --version, and a clear
// message instead of Qt's abort when no display can be had.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/display_check.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

struct Start {
  int status;
  std::string out, err;
};

// Runs the program with no display in its environment, after `env` assignments.
Start RunWithoutDisplay(const std::string& env, const std::string& args) {
  const std::string out = test::TempPath("start-out.txt"), err = test::TempPath("start-err.txt");
  // env -u removes the three variables that could name a display or a platform before the extra
  // assignments in env apply. Stdin comes from /dev/null so that nothing waits for input.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" +
                          OL_EXECUTABLE + "' " + args + " > '" + out + "' 2> '" + err + "' < /dev/null";
  const int status = std::system(cmd.c_str());
  // Both captures are read after the child has exited.
  return {WEXITSTATUS(status), ReadAll(out), ReadAll(err)};
}

// The lines from the one starting with `first` to the one holding `last`,
// with every run of blanks made one space.
std::string Excerpt(const std::string& text, const std::string& first, const std::string& last) {
  // Lines before the one that starts with first are skipped. If first never appears the result is
  // empty, and if last never appears every line to the end is kept. For example, a line "usage:
  // a" followed by "  b --version" gives "usage: a b --version".
  std::stringstream in(text);
  std::string line, words, out;
  bool inside = false;
  while (std::getline(in, line)) {
    std::stringstream split(line);
    words.clear();
    for (std::string word; split >> word;) words += (words.empty() ? "" : " ") + word;
    // Once inside, later lines are kept whatever they start with.
    inside = inside || words.rfind(first, 0) == 0;
    if (!inside) continue;
    out += (out.empty() ? "" : " ") + words;
    if (words.find(last) != std::string::npos) break;
  }
  return out;
}

// The usage that --help prints, the one of a usage error and the manual's synopsis agree.
TEST(Start, TheManualTheHelpAndTheUsageErrorGiveOneSynopsis) {
  const std::string help = Excerpt(RunWithoutDisplay("", "--help").out, "usage:", "--version");
  const std::string error = Excerpt(RunWithoutDisplay("", "-silent in.png").err, "usage:", "texture-number]");
  ASSERT_EQ(help.rfind("usage: ombrelucidor [picture", 0), 0u) << help;
  ASSERT_EQ(error.rfind("usage: ombrelucidor -silent", 0), 0u) << error;
  // substr(7) drops the leading "usage: ", so the -silent synopsis must appear somewhere within
  // the help's synopsis.
  EXPECT_NE(help.find(error.substr(7)), std::string::npos) << error;
  const std::string manual = test::TempPath("manual.txt");
  // man -l renders the manual file itself. A width of 300 columns lets long synopsis lines stay
  // whole, and Excerpt evens out the spacing.
  ASSERT_EQ(
      std::system(("LC_ALL=C MANWIDTH=300 man -l '" OL_MANUAL "' > '" + manual + "' 2>/dev/null").c_str()),
      0);
  // The manual's synopsis has no "usage:" prefix, so one is added before comparing.
  EXPECT_EQ("usage: " + Excerpt(ReadAll(manual), "ombrelucidor [picture", "--version"), help);
}

TEST(Start, HelpAndVersionGoToStandardOutputWithoutADisplay) {
  Start help = RunWithoutDisplay("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: ombrelucidor [picture | http://address", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("ombrelucidor -silent input output"), std::string::npos);
  // Neither answer needs a display, and both leave stderr empty.
  EXPECT_EQ(help.err, "");
  Start version = RunWithoutDisplay("", "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Ombrelucidor 2.70\n");
  EXPECT_EQ(version.err, "");
}

// A build without windows answers any start but -silent with the usage.
#ifdef OL_EXECUTABLE_HAS_WINDOWS
TEST(Start, WithoutADisplayAWindowStartExitsWithOneMessage) {
  struct Case {
    std::string env, args, reason;
  };
  const Case cases[] = {
      {"", "", "no display"},
      {"", "--silent in.png out", "no display"},
      {"", "-Silent in.png out", "no display"},
      {"", "photo.png", "no display"},
      {"QT_QPA_PLATFORM=xcb", "photo.png", "no display"},
      {"DISPLAY=:987", "photo.png", "the display could not be reached"},
  };
  // Only the exact spelling -silent avoids a window, so --silent and -Silent fail like a plain
  // start. Naming xcb without DISPLAY still means no display, while a DISPLAY that no server
  // answers gives the second reason.
  for (const Case& c : cases) {
    Start s = RunWithoutDisplay(c.env, c.args);
    EXPECT_EQ(s.status, 1) << c.env << " " << c.args << ": " << s.err;
    EXPECT_NE(s.err.find("ombrelucidor: cannot open a window: " + c.reason), std::string::npos) << s.err;
    EXPECT_NE(s.err.find("-silent converts pictures without a display"), std::string::npos);
    EXPECT_EQ(s.err.find("Reinstalling"), std::string::npos) << s.err;
    // Every case exits 1, writes its explanation and the -silent hint to stderr, and writes
    // nothing to stdout.
    EXPECT_EQ(s.out, "");
  }
}

#endif

TEST(Start, ThePlatformDecidesWhetherADisplayIsNeeded) {
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    bool available;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, false},
      {{{"DISPLAY", ":0"}}, {}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "minimal"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"DISPLAY", ":0"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":1"}}, {}, true},
      {{}, {"ombrelucidor", "-platform", "offscreen"}, true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {"ombrelucidor", "photo.png", "-platform", "xcb"}, false},
      {{}, {"ombrelucidor", "-platform"}, false},
  };
  for (const Case& c : cases) {
    // Unset names give nullptr, while a name set to an empty string gives a pointer to it; the
    // second case shows that empty values count as absent.
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string args;
    for (const std::string& a : c.args) args += a + " ";
    // In these cases offscreen and minimal need nothing, and wayland;xcb is available with only
    // DISPLAY set. xcb:nograb behaves like xcb, a -platform argument wins over QT_QPA_PLATFORM,
    // and -platform with no value makes nothing available.
    EXPECT_EQ(WindowPlatformAvailable(c.args, lookup), c.available) << args << c.env.size();
  }
}

}  // namespace
}  // namespace ol
