#pragma once
// Temporary files that an interrupt (SIGINT, SIGTERM, SIGHUP) must not leave
// behind. The handler removes every tracked file and lets the signal end the
// program as it would have (status 128 + the signal); it only reads a fixed
// table and calls unlink, so it is safe in a signal handler. A signal that
// is ignored or has a handler of its own keeps it.
#include <string>

namespace ol::imageio {

class RemovedOnInterrupt {
 public:
  RemovedOnInterrupt();
  ~RemovedOnInterrupt();
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

  // From now until another call or the end of this object, `path` is
  // removed on an interrupt; call it before creating the file. (When the
  // table is full or the path too long, nothing is tracked.)
  void track(const std::string& path);

 private:
  int slot_;
};

}  // namespace ol::imageio
