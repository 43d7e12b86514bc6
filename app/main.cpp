#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "app/silent_run.h"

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

}  // namespace

int main(int argc, char** argv) {
  RestartWithPassiveWaits(argv);
  if (argc > 1 && std::strcmp(argv[1], "-silent") == 0) return ol::RunSilent(argc, argv);
#ifdef OL_HEADLESS_ONLY
  return ol::PrintSilentUsage();
#else
  return RunGui(argc, argv);
#endif
}
