#include <cstring>

#include "app/silent_run.h"
#include "platform/random.h"

#ifndef OL_HEADLESS_ONLY
int RunGui(int argc, char** argv);
#endif

int main(int argc, char** argv) {
  ol::globalRandom().randomizeFromClock();
  if (argc > 1 && std::strcmp(argv[1], "-silent") == 0) return ol::RunSilent(argc, argv);
#ifdef OL_HEADLESS_ONLY
  return ol::PrintSilentUsage();
#else
  return RunGui(argc, argv);
#endif
}
