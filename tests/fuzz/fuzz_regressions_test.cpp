// Every input that once made a reader fail, replayed through its fuzz
// target: each must now be read or refused with a PlatformError.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace ol::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputIsReadOrRefused) {
  const fs::path root = OL_FUZZ_REGRESSIONS;
  int replayed = 0;
  for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
    const Target* target = FindTarget(folder.path().filename().string());
    ASSERT_NE(target, nullptr) << folder.path() << " names no fuzz target";
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
      SCOPED_TRACE(file.path().string());
      std::ifstream in(file.path(), std::ios::binary);
      std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      target->read(bytes);
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace ol::fuzz
