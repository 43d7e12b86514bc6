#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/display_check.h"
#include "app/silent_run.h"
#include "app/usage.h"
#include "platform/random.h"

#ifndef OL_HEADLESS_ONLY
int RunGui(int argc, char** argv);
#endif

namespace {

// Worker threads that spin between parallel loops take the cores from the
// rest of the desktop and from each other on a busy machine. The OpenMP
// runtime reads its wait policy while the program loads, so without one in
// the environment the program starts itself again with the passive policy.
void RestartWithPassiveWaits(char** argv) {
  if (std::getenv("OMP_WAIT_POLICY")) return;
  setenv("OMP_WAIT_POLICY", "passive", 1);
  execv("/proc/self/exe", argv);  // returns only when it failed: run on as we are
}

#ifndef OL_HEADLESS_ONLY
int StartWindows(int argc, char** argv) {
  if (!ol::WindowPlatformAvailable({argv, argv + argc}, [](const char* name) { return std::getenv(name); })) {
    std::fputs(ol::NoDisplayMessage("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)").c_str(),
               stderr);
    return 1;
  }
  return RunGui(argc, argv);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const char* first = argc > 1 ? argv[1] : "";
  if (std::strcmp(first, "--help") == 0) return ol::PrintHelp();
  if (std::strcmp(first, "--version") == 0) return ol::PrintVersion();
  RestartWithPassiveWaits(argv);
  ol::globalRandom().randomizeFromClock();
  if (std::strcmp(first, "-silent") == 0) return ol::RunSilent(argc, argv);
#ifdef OL_HEADLESS_ONLY
  return ol::PrintSilentUsage();
#else
  return StartWindows(argc, argv);
#endif
}
