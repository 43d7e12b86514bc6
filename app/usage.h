#pragma once
// What the program prints about itself: --help and --version on standard
// output, the usage of a silent run without an output name on standard error.
namespace ol {

int PrintHelp();         // returns the exit status 0
int PrintVersion();      // returns 0
int PrintSilentUsage();  // returns the usage error's status 2

}  // namespace ol
