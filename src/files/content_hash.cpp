#include "files/content_hash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <array>
#include <cerrno>

namespace kvt {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// Adds every byte `fd` still holds to `hash`; false when a read fails.
bool hash_rest(int fd, QCryptographicHash& hash) {
  std::array<char, kChunk> chunk;
  while (true) {
    const ssize_t count = ::read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    hash.addData(QByteArrayView(chunk.data(), count));
  }
}

}  // namespace

std::optional<std::string> file_sha256(const std::string& path) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  struct stat status {};
  const bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && hash_rest(fd, hash);
  ::close(fd);
  if (!read) return std::nullopt;
  return hash.result().toHex().toStdString();
}

}  // namespace kvt
