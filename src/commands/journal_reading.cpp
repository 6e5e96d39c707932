#include "commands/journal_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonParseError>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "commands/journal_file.h"
#include "files/content_hash.h"
#include "files/file_texts.h"

namespace kvt {
namespace {

// What is read of a file at a time: a stop is seen after at most this much.
constexpr std::size_t kPiece = 64 * 1024;

// Whether `text` is UTF-8: shortest forms only, no surrogates, nothing beyond U+10FFFF.
bool is_utf8(std::string_view text) {
  const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = byte + text.size();
  while (byte < end) {
    if (*byte < 0x80) {
      ++byte;
      continue;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (*byte >= 0xC2 && *byte <= 0xDF) {
      length = 2;
    } else if (*byte >= 0xE0 && *byte <= 0xEF) {
      length = 3;
      if (*byte == 0xE0) low = 0xA0;
      if (*byte == 0xED) high = 0x9F;
    } else if (*byte >= 0xF0 && *byte <= 0xF4) {
      length = 4;
      if (*byte == 0xF0) low = 0x90;
      if (*byte == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - byte) < length || byte[1] < low || byte[1] > high) {
      return false;
    }
    for (std::size_t i = 2; i < length; ++i) {
      if (byte[i] < 0x80 || byte[i] > 0xBF) return false;
    }
    byte += length;
  }
  return true;
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// What a whole line holds: an entry (none), or why it is none.
std::optional<LineDamage> damage_of(std::string_view line, QJsonObject& entry) {
  if (is_blank(line)) return LineDamage::Blank;
  if (!is_utf8(line)) return LineDamage::NotUtf8;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())), &error);
  if (error.error == QJsonParseError::NoError) {
    if (!document.isObject()) return LineDamage::NotAnEntry;
    entry = document.object();
    return std::nullopt;
  }
  // An entry is one object on its line: what starts one but does not end so was cut.
  const std::size_t first = line.find_first_not_of(" \t\r");
  const std::size_t last = line.find_last_not_of(" \t\r");
  return line[first] == '{' && line[last] != '}' ? LineDamage::CutShort : LineDamage::NotJson;
}

// Reads one file of the journal line by line. A line that lies whole in the piece just read is
// looked at where it lies; only one that goes on into the next piece is gathered, up to the
// longest a line may be.
class FileReading {
 public:
  FileReading(const std::string& path, const JournalReading& reading)
      : path_(path), reading_(reading) {}

  // False when the reading was stopped.
  bool read(int fd) {
    std::vector<char> piece(kPiece);
    while (true) {
      if (reading_.stopped && reading_.stopped()) return false;
      const ssize_t count = ::read(fd, piece.data(), piece.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        unreadable(std::strerror(errno));
        break;
      }
      if (count == 0) break;
      take_piece(std::string_view(piece.data(), static_cast<std::size_t>(count)));
    }
    // What follows the last line end was cut short where it stopped.
    if (!gathered_.empty() || too_long_) end_line(gathered_, false);
    tell_damage();
    return true;
  }

  void unreadable(const std::string& reason) {
    if (reading_.unreadable) reading_.unreadable(path_, reason);
  }

 private:
  void take_piece(std::string_view piece) {
    while (!piece.empty()) {
      const std::size_t end = piece.find('\n');
      const std::string_view part = piece.substr(0, end);
      if (end != std::string_view::npos && gathered_.empty() && !too_long_) {
        end_line(part, true);
      } else {
        gather(part);
        if (end != std::string_view::npos) end_line(gathered_, true);
      }
      piece.remove_prefix(end == std::string_view::npos ? piece.size() : end + 1);
    }
  }

  void gather(std::string_view part) {
    if (too_long_) return;
    if (gathered_.size() + part.size() > kLongestJournalLine) {
      too_long_ = true;
      gathered_.clear();
      gathered_.shrink_to_fit();
      return;
    }
    gathered_.append(part);
  }

  void end_line(std::string_view line, bool whole) {
    ++number_;
    QJsonObject entry;
    std::optional<LineDamage> damage;
    if (too_long_ || line.size() > kLongestJournalLine) {
      damage = LineDamage::TooLong;
    } else if (!whole) {
      damage = LineDamage::CutShort;
    } else {
      damage = damage_of(line, entry);
    }
    if (damage) {
      damaged(*damage);
    } else {
      tell_damage();
      reading_.take(entry, line);
    }
    gathered_.clear();
    too_long_ = false;
  }

  // Damaged lines one after another, the same damage each, are told as one run.
  void damaged(LineDamage damage) {
    if (run_ && run_->damage == damage && run_->last + 1 == number_) {
      run_->last = number_;
      return;
    }
    tell_damage();
    run_ = Run{number_, number_, damage};
  }

  void tell_damage() {
    if (run_ && reading_.damaged) reading_.damaged({path_, run_->first, run_->last, run_->damage});
    run_.reset();
  }

  struct Run {
    std::int64_t first;
    std::int64_t last;
    LineDamage damage;
  };

  const std::string& path_;
  const JournalReading& reading_;
  std::string gathered_;
  bool too_long_ = false;
  std::int64_t number_ = 0;
  std::optional<Run> run_;
};

// Reads the file at `path`; false when stopped. A FIFO or a device in the journal's place is
// refused rather than waited on or drained.
bool read_file(const std::string& path, const JournalReading& reading) {
  FileReading file(path, reading);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    file.unreadable(std::strerror(errno));
    return true;
  }
  struct stat status {};
  bool read_on = true;
  if (::fstat(fd, &status) != 0) {
    file.unreadable(std::strerror(errno));
  } else if (!S_ISREG(status.st_mode)) {
    file.unreadable(std::string(file_texts::kNotARegularFile));
  } else {
    read_on = file.read(fd);
  }
  ::close(fd);
  return read_on;
}

}  // namespace

JournalEnd read_journal(const std::string& path, const JournalReading& reading) {
  const std::vector<std::string> files = journal_files(path);
  if (files.empty()) return JournalEnd::NoJournal;
  for (const std::string& file : files) {
    if (!read_file(file, reading)) return JournalEnd::Stopped;
  }
  return JournalEnd::Read;
}

JournalGaps read_journal(const std::string& path, const JournalReader& take) {
  JournalGaps gaps;
  read_journal(path, {take,
                      [&](const DamagedLines& lines) {
                        if (lines.damage != LineDamage::CutShort) return;
                        for (std::int64_t line = lines.first; line <= lines.last; ++line) {
                          gaps.cut_lines.emplace_back(lines.path, static_cast<int>(line));
                        }
                      },
                      [&](const std::string& file, const std::string& reason) {
                        gaps.unreadable.emplace_back(file, reason);
                      }});
  return gaps;
}

std::string absolute_as_journalled(const std::string& path) {
  std::error_code unknown;
  const std::filesystem::path absolute = std::filesystem::absolute(path, unknown);
  return unknown ? path : absolute.lexically_normal().string();
}

std::optional<std::pair<dev_t, ino_t>> identity_of(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return std::pair(status.st_dev, status.st_ino);
}

SameFile::SameFile(const std::string& path)
    : absolute_(absolute_as_journalled(path)),
      identity_(identity_of(path)),
      sha256_(file_sha256(path)) {}

bool SameFile::operator()(const QJsonObject& entry) {
  const QJsonValue sha256 = entry.value(QStringLiteral("file_sha256"));
  if (sha256_ && sha256.isString()) return sha256.toString().toStdString() == *sha256_;
  const QJsonValue file = entry.value(QStringLiteral("file"));
  return file.isString() && same_name(file.toString().toStdString());
}

bool SameFile::same_name(const std::string& name) {
  const auto known = known_.find(name);
  if (known != known_.end()) return known->second;
  // A save replaces the file with a new one, of a new inode, under the same name: the name
  // still names it. A link or a second name reaches it by its device and inode.
  const bool same = name == absolute_ || (identity_ && identity_of(name) == identity_);
  known_.emplace(name, same);
  return same;
}

}  // namespace kvt
