/*
 * Each raise function throws a PlatformError carrying its ErrorKind and the message the user sees,
 * so callers catch one exception type and branch on kind().
 */
#include "platform/errors.h"

namespace ol {

void raiseRange() { throw PlatformError(ErrorKind::Range, "Range check error"); }
void raiseIntOverflow() { throw PlatformError(ErrorKind::IntOverflow, "Integer overflow"); }
void raiseDivByZero() { throw PlatformError(ErrorKind::DivByZero, "Division by zero"); }
void raiseInvalidOp() {
  throw PlatformError(ErrorKind::InvalidOp, "Invalid floating point operation");
}
void raiseZeroDivide() {
  throw PlatformError(ErrorKind::ZeroDivide, "Floating point division by zero");
}
void raiseFloatOverflow() {
  throw PlatformError(ErrorKind::FloatOverflow, "Floating point overflow");
}
// The rejected text is quoted as given, so "abc" yields the message 'abc' is not a valid integer
// value.
void raiseNotAnInteger(const std::string& text) {
  throw PlatformError(ErrorKind::Convert, "'" + text + "' is not a valid integer value");
}
void raiseFileNotFound(const std::string& path) {
  throw PlatformError(ErrorKind::FileNotFound, "File not found: " + path);
}
// The caller's message passes through unchanged, so only the kind tells these failures apart.
void raiseFileIO(const std::string& message) { throw PlatformError(ErrorKind::FileIO, message); }
void raiseBadPicture(const std::string& message) {
  throw PlatformError(ErrorKind::BadPicture, message);
}
void raiseFailure(const std::string& message) { throw PlatformError(ErrorKind::Failure, message); }

}  // namespace ol
