#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvt {

// The journal's lock file, beside the journal and never renamed with it: every writer holds it
// from before it looks at the journal's size until its entry is on disk, so that a rotation and
// the appends of other programs never cross. The file also keeps the last entry id given out,
// which makes each id unique however the journal has been rotated, cut or damaged since.
class JournalLock {
 public:
  JournalLock() = default;
  ~JournalLock();
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;

  // Opens the lock file at `path` (created 0600 when missing; only ever a regular file) and
  // waits until no other writer holds it. The reason, for the user, when it cannot be taken.
  std::optional<std::string> take(const std::string& path);

  // The last id given out, as the lock file keeps it; none when it keeps none (a new or a
  // damaged lock file).
  std::optional<std::int64_t> last_id() const;
  // Keeps `id` as the last id given out, on disk before the entry that carries it is written:
  // a power loss in between leaves a gap in the ids, never one id twice.
  std::optional<std::string> keep_last_id(std::int64_t id) const;

 private:
  int fd_ = -1;
};

// The lock file of the journal at `path`.
std::string journal_lock_path(const std::string& path);

}  // namespace kvt
