/*
 * Reads whole files into memory and writes them by replacing the target in one step. A read opens
 * the path, refuses anything but a regular file, compares its size with a limit, then reads
 * everything, retrying interrupted calls. A write resolves symbolic links to the real target,
 * removes temporaries left by ended processes, creates a fresh temporary beside the target, copies
 * the old permissions, writes and syncs it, and only then renames it over the target. On any
 * failure the temporary is removed and the target is left as it was, and every error is raised
 * with the path and the system's message.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/imageio/imageio.h"
#include "platform/imageio/interrupt_cleanup.h"

namespace ol::imageio {

namespace {

// The message reads "what path: reason", with the reason taken from strerror.
[[noreturn]] void RaiseErrno(const std::string& what, const std::string& path, int error) {
  raiseFileIO(what + " " + path + ": " + std::strerror(error));
}

// Closes the descriptor on every way out.
struct Descriptor {
  // A negative descriptor, from a failed open, is not closed.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Retries calls interrupted by a signal; a zero read, which is the file ending early, or an error
// returns false with errno left for the caller.
bool ReadAll(int fd, std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t got = ::read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= std::size_t(got);
  }
  return true;
}

// Like ReadAll, a write that is interrupted is retried and a short write continues from where it
// stopped.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= std::size_t(put);
  }
  return true;
}

// A hidden name built from the target's: "pic.png" gives ".pic.png.tmp-".
std::string TemporaryPrefixFor(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

// A fresh name beside the target, so the final rename stays in one file system.
std::string TemporaryNameFor(const std::string& path) {
  // The process id tells processes apart and the counter tells writes within one process apart,
  // giving names such as ".pic.png.tmp-1234-0".
  static std::atomic<unsigned> counter{0};
  std::filesystem::path target(path);
  std::string name = TemporaryPrefixFor(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  return (target.parent_path() / name).string();
}

// Only text of one to nine digits is taken as a process id, which keeps stol within range; the own
// process is never gone, kill with signal 0 only probes, and only ESRCH counts as gone, so a
// process that exists but is not ours (EPERM) is kept.
bool ProcessGone(const std::string& pidText) {
  if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const pid_t pid = pid_t(std::stol(pidText));
  return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Temporary files of earlier writes of this name whose process ended
// before it could rename or remove them.
void RemoveStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  // A bare file name lives in the current folder.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = TemporaryPrefixFor(target);
  std::error_code error;
  // A folder that cannot be read, or fails part way, just ends the cleanup: removal is best effort
  // and never raises.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // From ".pic.png.tmp-1234-0" the rest is "1234-0", whose text before the dash is the process
    // id.
    const std::string rest = name.substr(prefix.size());
    std::error_code ignored;
    // Only regular files that are not links are removed, so a link named like a temporary is left
    // alone.
    if (ProcessGone(rest.substr(0, rest.find('-'))) && it->is_regular_file(ignored) && !it->is_symlink(ignored))
      fs::remove(it->path(), ignored);
  }
}

// The file a write of `path` replaces: a symbolic link is followed, so the
// link stays and its target gets the new contents.
std::string ReplacedFile(const std::string& path) {
  namespace fs = std::filesystem;
  // Follows at most 40 links, then raises ELOOP; a relative link target is taken from the link's
  // own folder, and a path that does not exist yet comes back as it stands.
  fs::path file(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return file.string();
    const fs::path next = fs::read_symlink(file, error);
    if (error) RaiseErrno("Cannot write", path, error.value());
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  RaiseErrno("Cannot write", path, ELOOP);
}

// The new file keeps the permissions of the one it replaces.
bool KeepMode(int fd, const std::string& replaced) {
  struct stat info {};
  // With no file to replace the new one keeps its creation mode, so that case is not a failure.
  if (::stat(replaced.c_str(), &info) != 0) return true;
  // Keeps the permission bits along with setuid, setgid and sticky, and drops the file-type bits.
  return ::fchmod(fd, info.st_mode & 07777) == 0;
}

// Each name is tracked before the file exists, so that an interrupt at any
// moment removes it.
int CreateTemporary(const std::string& path, std::string& tempName, RemovedOnInterrupt& removal) {
  // O_EXCL makes open fail on a name that exists, so a clash is retried with the next counter
  // value; any other error returns at once with errno set, and after 100 clashes -1 comes back
  // with errno still EEXIST.
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = TemporaryNameFor(path);
    removal.track(tempName);
    int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  // Passes SIZE_MAX as the limit, so the whole file is read.
  return *ReadFileBytesUpTo(path, SIZE_MAX);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytesUpTo(const std::string& path, std::size_t maxBytes) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) {
    // A missing file, or a missing folder on the path, is raised as not found; every other open
    // error as a read failure.
    if (errno == ENOENT || errno == ENOTDIR) raiseFileNotFound(path);
    RaiseErrno("Cannot open", path, errno);
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) RaiseErrno("Cannot read", path, errno);
  // Only a regular file has a size that tells how much there is to read.
  if (!S_ISREG(info.st_mode)) raiseFileIO("Cannot read " + path + ": not a regular file");
  // The size is checked before any memory is taken; an empty optional means too large, not an
  // error.
  if (std::uintmax_t(info.st_size) > maxBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
  // Cleared so that a file that shrank after fstat, which sets no errno, is reported as EIO.
  errno = 0;
  if (!ReadAll(file.fd, bytes.data(), bytes.size()))
    RaiseErrno("Cannot read", path, errno ? errno : EIO);
  return bytes;
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string target = ReplacedFile(path);
  RemoveStaleTemporaries(target);
  std::string tempName;
  RemovedOnInterrupt removal;
  int fd = CreateTemporary(target, tempName, removal);
  if (fd < 0) RaiseErrno("Cannot write", path, errno);
  errno = 0;
  // The chain stops at the first failing step, leaving its errno; fsync puts the data on disk
  // before the rename makes it visible.
  bool written = KeepMode(fd, target) && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int error = errno ? errno : EIO;
  // A close error counts only when everything before it worked, so the first error is the one
  // reported.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // The temporary lies in the target's folder, so the rename replaces the target in one step.
  if (written && ::rename(tempName.c_str(), target.c_str()) == 0) return;
  if (written) error = errno;
  ::unlink(tempName.c_str());
  RaiseErrno("Cannot write", path, error);
}

// Reads the whole file, then leaves the format to Decode.
Raster ReadPicture(const std::string& path) {
  std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  return Decode(bytes);
}

}  // namespace ol::imageio
