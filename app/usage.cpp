/*
 * Prints the help, version and silent-run usage texts with printf and returns the exit status each
 * stands for. The silent synopsis and notes are shared by the help text and the usage error, so
 * both show the same argument list.
 */
#include "app/usage.h"

#include <cstdio>

namespace ol {

namespace {

// Each argument after the output may be left off, with all that follow it.
constexpr const char* kSilentSynopsis =
    "ombrelucidor -silent input output [effect [p1 [p2 [p3 [p4 [p5\n"
    "                    [soften [frame [texture [texture-number]]]]]]]]]]\n";

// Printed right after the synopsis, in both PrintHelp and PrintSilentUsage.
constexpr const char* kSilentNotes =
    "  effect (1..27) and texture-number (1..10) count from 1; switches are \"y\" for on;\n"
    "  an empty argument keeps the current value (input: the start-up picture);\n"
    "  the output is saved as JPEG and must be named.\n";

}  // namespace

int PrintHelp() {
  // The two %s slots take the silent synopsis and its notes, passed as arguments, not as format
  // strings.
  std::printf(
      "usage: ombrelucidor [picture | http://address | look.olr | script.ols]\n"
      "       %s"
      "       ombrelucidor --help | --version\n"
      "\n"
      "Without -silent it opens the main window, which needs a display, with the picture\n"
      "(JPEG, PNG or BMP), a picture downloaded over plain HTTP, the drawing parameters\n"
      "of a .olr file or the script of a .ols file.\n"
      "\n"
      "With -silent it converts the input picture with one effect, without a window or a\n"
      "display, and saves it as a JPEG of quality 90 (.jpg is added to the output name):\n"
      "%s"
      "\n"
      "Exit status: 0 done, 1 failure (its message on standard error), 2 usage error.\n"
      "The manual: man ombrelucidor\n",
      kSilentSynopsis, kSilentNotes);
  return 0;
}

int PrintVersion() {
  // OL_VERSION is printed through %s, so the build must define it as a string literal.
  std::printf("Ombrelucidor %s\n", OL_VERSION);
  return 0;
}

int PrintSilentUsage() {
  // Goes to standard error, unlike the help, and returns 2 for a usage error.
  std::fprintf(stderr, "usage: %s%s", kSilentSynopsis, kSilentNotes);
  return 2;
}

}  // namespace ol
