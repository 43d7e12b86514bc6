#pragma once
// The error kinds that the image routines and file readers raise, with the
// messages the user sees.
#include <stdexcept>
#include <string>

namespace ol {

enum class ErrorKind {
  Range,           // index or value outside its declared range
  IntOverflow,     // checked integer arithmetic overflowed
  DivByZero,       // integer division by zero
  InvalidOp,       // invalid floating-point operation
  ZeroDivide,      // floating-point division by zero
  FloatOverflow,   // floating-point overflow
  Convert,         // a text that is not a number
  FileNotFound,
  FileIO,          // a file that cannot be opened, read or written
  BadPicture,      // a picture file that cannot be decoded
  Failure,         // any other failure, with its own message
};

class PlatformError : public std::runtime_error {
 public:
  PlatformError(ErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

[[noreturn]] void raiseRange();
[[noreturn]] void raiseIntOverflow();
[[noreturn]] void raiseDivByZero();
[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseFloatOverflow();
[[noreturn]] void raiseNotAnInteger(const std::string& text);
[[noreturn]] void raiseFileNotFound(const std::string& path);
[[noreturn]] void raiseFileIO(const std::string& message);
[[noreturn]] void raiseBadPicture(const std::string& message);
[[noreturn]] void raiseFailure(const std::string& message);

}  // namespace ol
