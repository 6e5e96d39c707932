#include "commands/journal_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "files/file_texts.h"

namespace kvt {
namespace {

// The longest text the lock file is read for: a 64-bit number and its line end.
constexpr std::size_t kLongestId = 24;

std::string lock_reason(int error) { return std::strerror(error); }

}  // namespace

JournalLock::~JournalLock() {
  // Closing the file lets the next writer in.
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> JournalLock::take(const std::string& path) {
  // O_NONBLOCK: a FIFO in its place fails at once instead of waiting for a reader.
  fd_ =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd_ < 0) return lock_reason(errno);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return lock_reason(errno);
  if (!S_ISREG(status.st_mode)) return std::string(file_texts::kNotARegularFile);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) return lock_reason(errno);
  }
  return std::nullopt;
}

std::optional<std::int64_t> JournalLock::last_id() const {
  char text[kLongestId];
  const ssize_t length = ::pread(fd_, text, sizeof text, 0);
  if (length <= 0) return std::nullopt;
  std::int64_t id = 0;
  const char* end = text + length;
  const auto [stop, error] = std::from_chars(text, end, id);
  if (error != std::errc() || stop == text || stop == end || *stop != '\n' || id < 0) {
    return std::nullopt;
  }
  return id;
}

std::optional<std::string> JournalLock::keep_last_id(std::int64_t id) const {
  const std::string text = std::to_string(id) + '\n';
  const ssize_t written = ::pwrite(fd_, text.data(), text.size(), 0);
  if (written < 0) return lock_reason(errno);
  if (static_cast<std::size_t>(written) != text.size()) {
    return std::string(file_texts::kDiskFull);
  }
  if (::ftruncate(fd_, static_cast<off_t>(text.size())) != 0 || ::fsync(fd_) != 0) {
    return lock_reason(errno);
  }
  return std::nullopt;
}

std::string journal_lock_path(const std::string& path) { return path + ".lock"; }

}  // namespace kvt
