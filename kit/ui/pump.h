#pragma once
// Message pumping for long work on the GUI thread. Every pump counts its
// depth, so that idle moments run only in the main loop (or a modal loop of
// our own windows), never inside long work.
namespace ol::ui {

void PumpMessages();
int PumpDepth();

// While one lives, a message box or a file dialog is open: its modal loop
// is no idle moment of the program.
class IdleSuppressed {
 public:
  IdleSuppressed();
  ~IdleSuppressed();
  IdleSuppressed(const IdleSuppressed&) = delete;
  IdleSuppressed& operator=(const IdleSuppressed&) = delete;
};
bool IdleAllowed();

// A plain sleep: no messages are pumped.
void SleepMs(int ms);

}  // namespace ol::ui
