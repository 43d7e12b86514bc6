/*
 * Names each window style and steps through them in the order Charcoal, Obsidian, Slate.
 */
#include "app/window_style.h"

namespace ol {

std::string StyleName(WindowStyle style) {
  switch (style) {
    case WindowStyle::Slate: return "Slate Classico";
    case WindowStyle::Obsidian: return "Obsidian";
    case WindowStyle::Charcoal: break;
  }
  // Charcoal, and any value outside the enum, gets Charcoal's name.
  return "Charcoal Dark Slate";
}

WindowStyle NextStyle(WindowStyle style) {
  switch (style) {
    case WindowStyle::Charcoal: return WindowStyle::Obsidian;
    case WindowStyle::Obsidian: return WindowStyle::Slate;
    case WindowStyle::Slate: break;
  }
  // Slate, and any other value, wraps round to Charcoal.
  return WindowStyle::Charcoal;
}

}  // namespace ol
