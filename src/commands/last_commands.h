#pragma once

#include <sys/types.h>

#include <QJsonObject>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace kvt {

// One command as the handover report names it.
struct LastCommand {
  std::string time;  // as the entry has it: "2026-12-11T10:15:02+01:00"
  std::string result;
  std::string port;
};

// A configuration file's last write and last comparison (verify) in the journal.
struct LastCommands {
  std::optional<LastCommand> write;
  std::optional<LastCommand> verify;
  // No write of the file's present content, but one of other content under its name: the file
  // has changed since it was last written.
  bool changed_since_write = false;
};

// The last write and the last comparison of every file the journal names, taken in one reading
// of it, so that a site of any number of panels costs one pass over the journal and one look-up
// per panel. Entries match a file by the SHA-256 of its content; those without one (from an
// older version) by its absolute path, or by device and inode.
class LastCommandsIndex {
 public:
  // Takes the journal's entries in order, the oldest first.
  void add(const QJsonObject& entry);
  // The file at `path`, whose content has the hash `sha256` (none when it cannot be read).
  LastCommands of(const std::string& path, const std::optional<std::string>& sha256);

 private:
  struct Found {
    std::int64_t order;
    LastCommand command;
  };
  struct Both {
    std::optional<Found> write;
    std::optional<Found> verify;
  };
  using Identity = std::pair<dev_t, ino_t>;

  static void take_later(std::optional<Found>& kept, const std::optional<Found>& other);
  static void take_later(Both& kept, const Both& other);
  const std::map<Identity, Both>& by_identity();

  std::int64_t order_ = 0;
  std::unordered_map<std::string, Both> by_hash_;
  std::unordered_map<std::string, Both> by_name_;        // entries without a hash
  std::unordered_set<std::string> written_names_;        // where writes with a hash went
  std::optional<std::map<Identity, Both>> by_identity_;  // made from by_name_ when first asked
};

}  // namespace kvt
