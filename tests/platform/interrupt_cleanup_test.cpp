#include "platform/imageio/interrupt_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "tests/test_support.h"

namespace ol::imageio {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void InterruptWhileTracking(const std::string& path, int signal) {
  RemovedOnInterrupt removal;
  removal.track(path + ".earlier");
  removal.track(path);
  std::ofstream(path) << "half written";
  ::raise(signal);
  std::_Exit(0);
}

// The signal still ends the program (so a shell sees 128 + the signal),
// and only the file tracked last is removed.
TEST(RemovedOnInterrupt, EachInterruptRemovesTheTrackedFileAndEndsTheProgram) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string path = test::TempPath("interrupted-" + std::to_string(signal));
    std::ofstream(path + ".earlier") << "not ours any more";
    EXPECT_EXIT(InterruptWhileTracking(path, signal), testing::KilledBySignal(signal), "");
    EXPECT_FALSE(fs::exists(path)) << signal;
    EXPECT_TRUE(fs::exists(path + ".earlier")) << signal;
    fs::remove(path + ".earlier");
  }
}

[[noreturn]] void InterruptWithSignalIgnored(const std::string& path) {
  ::signal(SIGHUP, SIG_IGN);
  RemovedOnInterrupt removal;
  removal.track(path);
  std::ofstream(path) << "kept";
  ::raise(SIGHUP);
  std::_Exit(0);
}

// As under nohup: an ignored hang-up stays ignored.
TEST(RemovedOnInterrupt, AnIgnoredSignalStaysIgnored) {
  const std::string path = test::TempPath("hang-up-ignored");
  EXPECT_EXIT(InterruptWithSignalIgnored(path), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::exists(path));
  fs::remove(path);
}

}  // namespace
}  // namespace ol::imageio
