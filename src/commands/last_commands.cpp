/*
 * Collects, from journal entries given oldest first, the last write and last verify of each file,
 * keyed by content hash or, for entries without one, by name. of() merges the hash, name and
 * device-and-inode matches and keeps whichever match came latest by add() order. The
 * device-and-inode map is built from the name map on first need and dropped by each entry without
 * a hash, so adding all entries before any look-up avoids rebuilding it.
 */
#include "commands/last_commands.h"

#include "commands/command_texts.h"
#include "commands/journal_reading.h"

namespace kvt {
namespace {

std::optional<std::string> text_in(const QJsonObject& entry, QLatin1String field) {
  const QJsonValue value = entry.value(field);
  if (!value.isString()) return std::nullopt;
  return value.toString().toStdString();
}

}  // namespace

void LastCommandsIndex::add(const QJsonObject& entry) {
  const auto command = text_in(entry, QLatin1String("command"));
  const bool write = command == command_texts::kJournalWrite;
  if (!write && command != command_texts::kJournalVerify) return;
  const auto file = text_in(entry, QLatin1String("file"));
  const auto sha256 = text_in(entry, QLatin1String("file_sha256"));
  // Entries with neither field can match no file, so they are skipped.
  if (!file && !sha256) return;
  const Found found{++order_,
                    {text_in(entry, QLatin1String("time")).value_or(std::string()),
                     text_in(entry, QLatin1String("result")).value_or(std::string()),
                     text_in(entry, QLatin1String("port")).value_or(std::string())}};
  // A new name entry makes the identity map stale.
  if (!sha256) by_identity_.reset();
  Both& both = sha256 ? by_hash_[*sha256] : by_name_[*file];
  (write ? both.write : both.verify) = found;
  // Remembers names once written with a hash, so of() can tell a file whose content changed since.
  if (write && sha256 && file) written_names_.insert(*file);
}

LastCommands LastCommandsIndex::of(const std::string& path,
                                   const std::optional<std::string>& sha256) {
  Both both;
  if (sha256) {
    if (const auto hashed = by_hash_.find(*sha256); hashed != by_hash_.end()) {
      both = hashed->second;
    }
  }
  const std::string name = absolute_as_journalled(path);
  if (const auto named = by_name_.find(name); named != by_name_.end()) {
    take_later(both, named->second);
  }
  if (const auto identity = identity_of(path)) {
    const auto& identities = by_identity();
    if (const auto same = identities.find(*identity); same != identities.end()) {
      take_later(both, same->second);
    }
  }
  LastCommands last;
  if (both.write) last.write = both.write->command;
  if (both.verify) last.verify = both.verify->command;
  // Example: written with hash A, now hashing to B, with no name entry writing it: no write is
  // found, but the name is in written_names_, so this is true.
  last.changed_since_write = !both.write && written_names_.contains(name);
  return last;
}

void LastCommandsIndex::take_later(std::optional<Found>& kept, const std::optional<Found>& other) {
  // Equal orders are the same entry, so only a strictly later one replaces it.
  if (other && (!kept || other->order > kept->order)) kept = other;
}

void LastCommandsIndex::take_later(Both& kept, const Both& other) {
  take_later(kept.write, other.write);
  take_later(kept.verify, other.verify);
}

// Each name the older entries give is looked up once, whatever the number of panels: a link or a
// second name reaches its file by device and inode, as long as it still exists.
const std::map<LastCommandsIndex::Identity, LastCommandsIndex::Both>&
LastCommandsIndex::by_identity() {
  if (!by_identity_) {
    by_identity_.emplace();
    for (const auto& [name, both] : by_name_) {
      if (const auto identity = identity_of(name)) take_later((*by_identity_)[*identity], both);
    }
  }
  return *by_identity_;
}

}  // namespace kvt
