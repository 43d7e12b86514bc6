#include "kit/ui/escape_closes.h"

#include <QKeyEvent>
#include <QWidget>

#include "kit/ui/window_focus.h"

namespace ol::ui {

namespace {

class EscapeFilter : public QObject {
 public:
  EscapeFilter(QWidget& window, std::function<bool()> busy)
      : QObject(&window), window_(window), busy_(std::move(busy)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || busy_()) return false;
    // The window manager may leave the keyboard nowhere: give it back to
    // the window this one belongs to.
    if (window_.close() && window_.parentWidget()) ActivateQuietly(*window_.parentWidget()->window());
    return true;
  }

 private:
  QWidget& window_;
  std::function<bool()> busy_;
};

}  // namespace

void CloseOnEscape(QWidget& window, std::function<bool()> busy) {
  window.installEventFilter(new EscapeFilter(window, std::move(busy)));
}

}  // namespace ol::ui
