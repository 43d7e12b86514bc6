#pragma once
// The program's start-up: the windows created in their fixed order, each
// guarded on its own, with the splash's percentage between them.
#include <functional>
#include <string>
#include <vector>

namespace ol {

struct WindowCreation {
  std::string global;                // "Form12": named in the failure message
  std::string labelBefore;           // the splash's percentage, or empty
  std::function<void()> create;      // empty for a window this build lacks
};

// The sixteen windows in their order; the caller fills in `create` for the
// windows it has.
std::vector<WindowCreation> CreationOrder();

// Runs the creations. A platform error is reported with three messages
// ("Error creating Form12", the exception's class, its message) and start-up
// goes on with the next window; any other exception ends start-up.
void CreateWindowsInOrder(const std::vector<WindowCreation>& order,
                          const std::function<void(const std::string&)>& showLabel,
                          const std::function<void(const std::string&)>& message);

// The menu font: 10 points at 96 dots per inch, 8 at 120, 7 otherwise.
int MenuFontPoints(int dotsPerInch);

}  // namespace ol
