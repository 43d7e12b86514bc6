#include "app/silent_run.h"

#include <cstdio>

namespace ol {

int PrintSilentUsage() {
  std::fputs(
      "usage: ombrelucidor -silent input output effect p1 p2 p3 p4 p5 soften frame texture texture-number\n"
      "  effect and texture-number count from 1; switches are \"y\" for on;\n"
      "  an empty argument keeps the current value; the output is saved as JPEG.\n",
      stderr);
  return 2;
}

int RunSilent(int, char**) { return PrintSilentUsage(); }

}  // namespace ol
