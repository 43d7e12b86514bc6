#pragma once
// No exception crosses a Qt event handler: every handler runs through
// Guarded, which shows the message as the program's default handler.
#include <QString>
#include <functional>

namespace ol::ui {

void Guarded(const std::function<void()>& handler);

// Also tells `observer` of every error that is a fault of the program
// rather than of its input: its arithmetic errors and any exception other
// than the errors it raises about files, pictures and typed values. For tests.
void ObserveFaults(std::function<void(const QString& text)> observer);

}  // namespace ol::ui
