/*
 * Lists the start-up windows in their creation order with the splash label to show before each,
 * and runs the creations so that a PlatformError from one window is reported through the message
 * callback and start-up goes on. Also picks the menu font size from the screen's dots per inch.
 */
#include "app/startup_order.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/errors.h"

namespace ol {

namespace {

std::string ClassName(const std::exception& e) {
  int status = 0;
  // __cxa_demangle returns a buffer that the unique_ptr frees; a nonzero status or a null result
  // falls back to the raw typeid name.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

}  // namespace

std::vector<WindowCreation> CreationOrder() {
  return {{"Form1", "0 %", {}},     {"Form12", "", {}},        {"Form13", "", {}},    {"Form10", "10 %", {}},
          {"Form11", "20 %", {}},   {"Form9", "30 %", {}},     {"Form8", "40 %", {}}, {"Form2", "50 %", {}},
          {"Form3", "60 %", {}},    {"Form4", "70 %", {}},     {"Form5", "80 %", {}}, {"Form6", "90 %", {}},
          {"Form7", "100 %", {}},   {"Repository", "", {}},    {"Form14", "", {}},    {"Form15", "", {}}};
}

void CreateWindowsInOrder(const std::vector<WindowCreation>& order,
                          const std::function<void(const std::string&)>& showLabel,
                          const std::function<void(const std::string&)>& message) {
  for (const WindowCreation& window : order) {
    if (!window.labelBefore.empty()) showLabel(window.labelBefore);
    // The label is shown even for a window with no `create`.
    if (!window.create) continue;
    // Only PlatformError is caught here; any other exception leaves the loop and the remaining
    // windows are never created.
    try {
      window.create();
    } catch (const PlatformError& e) {
      message("Error creating " + window.global);
      message("Exception class name = " + ClassName(e));
      message(std::string("Exception message = ") + e.what());
    }
  }
}

int MenuFontPoints(int dotsPerInch) {
  if (dotsPerInch == 96) return 10;
  if (dotsPerInch == 120) return 8;
  return 7;
}

}  // namespace ol
