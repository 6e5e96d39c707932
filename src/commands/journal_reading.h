#pragma once

#include <sys/types.h>

#include <QJsonObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvt {

// A line longer than this is no entry the program wrote (one is under 2 KiB): it is skipped
// unread, so that a damaged journal costs no more memory than this.
inline constexpr std::size_t kLongestJournalLine = 64 * 1024;

// Why a line of the journal is no entry.
enum class LineDamage {
  Blank,       // nothing on it but spaces
  NotUtf8,     // bytes that are no UTF-8, which the journal is written in
  NotJson,     // no JSON at all, or JSON with something before or after it
  NotAnEntry,  // JSON, but no object: [1,2,3]
  CutShort,    // it starts an entry and ends before it: the last line without its line end, or a
               // line a power loss cut and the next entry then followed
  TooLong,     // longer than kLongestJournalLine
};

// Lines `first` to `last` of the journal file `path`, one after another, with the same damage.
struct DamagedLines {
  const std::string& path;
  std::int64_t first;
  std::int64_t last;
  LineDamage damage;
};

// Takes each entry, with its line as it stands in the file (without the line end).
using JournalReader = std::function<void(const QJsonObject& entry, std::string_view line)>;

// What reading a journal tells besides its entries, as it meets it, and when it is to stop.
struct JournalReading {
  JournalReader take;
  std::function<void(const DamagedLines&)> damaged = {};
  // A file of the journal that could not be read, with the reason.
  std::function<void(const std::string& path, const std::string& reason)> unreadable = {};
  // Asked between the pieces a file is read in: true ends the reading there.
  std::function<bool()> stopped = {};
};

enum class JournalEnd { Read, Stopped, NoJournal };

// Reads the journal at `path`, its rotated files first, and hands each entry to `reading.take`,
// oldest first. The files are read in pieces and no entry is kept, so that a journal of any
// length or damage takes little memory. Only regular files are read. NoJournal when not one of
// its files exists.
JournalEnd read_journal(const std::string& path, const JournalReading& reading);

// What could not be taken from a journal, for a reader that only takes entries.
struct JournalGaps {
  // The lines cut short, by file and line number.
  std::vector<std::pair<std::string, int>> cut_lines;
  // A file of the journal that could not be read, with the reason.
  std::vector<std::pair<std::string, std::string>> unreadable;
};
JournalGaps read_journal(const std::string& path, const JournalReader& take);

// Picks the entries of one configuration file. While the file can be read, by its content: the
// entries that hold the SHA-256 of its bytes as they are now, so that a renamed file keeps its
// history and a changed one starts a new one. An entry without a hash (from an older version)
// names the file by its absolute path or, while it exists, by device and inode (through a link
// or another name). A file that cannot be read is known by those alone.
class SameFile {
 public:
  explicit SameFile(const std::string& path);
  bool operator()(const QJsonObject& entry);

 private:
  bool same_name(const std::string& name);

  std::string absolute_;
  std::optional<std::pair<dev_t, ino_t>> identity_;
  std::optional<std::string> sha256_;
  std::map<std::string, bool> known_;  // the entries' files, each looked at once
};

// `path` as an entry names its file: absolute, without "." and ".."; `path` itself when it cannot
// be made absolute.
std::string absolute_as_journalled(const std::string& path);

// The device and inode of the file at `path`, following links; none when there is none.
std::optional<std::pair<dev_t, ino_t>> identity_of(const std::string& path);

}  // namespace kvt
