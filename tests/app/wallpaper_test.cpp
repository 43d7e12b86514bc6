/*
 * Checks how the wallpaper is set on Linux desktops. WallpaperCommands picks the external programs
 * from the desktop names. ApplyWallpaper writes the drawing as Ombrelucidor.bmp in a folder and
 * then runs each command through the runner it is given, so the tests record or fake exit codes
 * instead of changing the real desktop. Failures come back as a PlatformError whose text is in the
 * chosen language.
 */
#include "app/wallpaper.h"

#include <gtest/gtest.h>

#include "platform/imageio/imageio.h"
#include "tests/test_support.h"

namespace ol {
namespace {

TEST(Wallpaper, TheDesktopChoosesItsCommands) {
  const std::string path = "/home/a b/Ombrelucidor.bmp";
  // The space in the path is percent-encoded as %20 in the file URI.
  const std::string uri = "file:///home/a%20b/Ombrelucidor.bmp";
  struct Case {
    DesktopInfo desktop;
    std::string firstProgram;
    std::vector<std::string> firstArguments;
  };
  // A desktop list such as ubuntu:GNOME still finds GNOME, and the second field is used when the
  // first is empty. Only the first command of each list is compared.
  for (const Case& c : {
           Case{{"ubuntu:GNOME", ""},
                "gsettings",
                {"set", "org.gnome.desktop.background", "picture-uri", uri}},
           Case{{"X-Cinnamon", ""},
                "gsettings",
                {"set", "org.cinnamon.desktop.background", "picture-uri", uri}},
           Case{{"MATE", ""}, "gsettings", {"set", "org.mate.background", "picture-filename", path}},
           Case{{"KDE", ""}, "plasma-apply-wallpaperimage", {path}},
           Case{{"", "lxqt"}, "pcmanfm-qt", {"--set-wallpaper=" + path, "--wallpaper-mode=stretch"}},
       }) {
    auto commands = WallpaperCommands(c.desktop, path);
    ASSERT_FALSE(commands.empty()) << c.desktop.currentDesktop;
    EXPECT_EQ(commands[0].program, c.firstProgram);
    EXPECT_EQ(commands[0].arguments, c.firstArguments);
  }
  // Unknown or empty desktops give no commands.
  EXPECT_TRUE(WallpaperCommands({"", ""}, path).empty());
  EXPECT_TRUE(WallpaperCommands({"sway", "i3"}, path).empty());
}

struct ApplyWallpaperTest : ::testing::Test {
  Raster drawing = test::MakeTestPicture(12, 9);
  std::string folder = test::TempPath("");
  std::vector<ExternalCommand> ran;
};

TEST_F(ApplyWallpaperTest, WritesTheFileAndRunsTheCommands) {
  ApplyWallpaper(
      drawing, folder, {"GNOME", ""},
      [&](const ExternalCommand& c) {
        ran.push_back(c);
        return c.mayFail ? 1 : 0;  // an older desktop without the dark variant
      },
      DesktopTextsFor("English"));
  EXPECT_EQ(imageio::ReadPicture(folder + "/Ombrelucidor.bmp"), drawing);
  // The failure of the mayFail command stops neither the other commands nor the call.
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ApplyWallpaperTest, SaysSoInTheLanguageWhenNoDesktopOrACommandFails) {
  struct Case {
    DesktopInfo desktop;
    int status;
    const char* language;
    std::string message;
  };
  for (const Case& c : {Case{{"sway", ""}, 0, "English", "cannot be set from here"},
                        Case{{"KDE", ""}, 1, "English", "\"plasma-apply-wallpaperimage\" could not set"},
                        Case{{"KDE", ""}, -2, "French", "« plasma-apply-wallpaperimage » n'a pas pu"},
                        Case{{"sway", ""}, 0, "Russian", "нельзя установить отсюда"}}) {
    try {
      ApplyWallpaper(
          drawing, folder, c.desktop, [&](const ExternalCommand&) { return c.status; },
          DesktopTextsFor(c.language));
      // Reached only if no PlatformError was thrown.
      ADD_FAILURE() << c.desktop.currentDesktop;
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Every message names the written file, even when the desktop is unknown.
      EXPECT_NE(std::string(e.what()).find("Ombrelucidor.bmp"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace ol
