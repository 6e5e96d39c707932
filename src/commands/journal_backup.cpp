/*
 * Reads write backups back out of the journal. whole_backup checks that an entry's "before" array
 * is a complete set of byte values, and backup_in pairs that array with the entry's id, time,
 * port, panel name and file. kept_backup searches every entry for one id, and recent_backups
 * gathers the last backups on a port that changed the panel.
 */
#include "commands/journal_backup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <deque>

#include "commands/command_texts.h"
#include "commands/journal_reading.h"

namespace kvt {
namespace {

// Any value that is not a string, null included, gives none.
std::optional<std::string> optional_text(const QJsonObject& entry, QLatin1String field) {
  const QJsonValue value = entry.value(field);
  if (!value.isString()) return std::nullopt;
  return value.toString().toStdString();
}

// The entry's backup with what the entry says of its write, when it holds a whole one.
std::optional<KeptBackup> backup_in(const QJsonObject& entry) {
  const auto before = whole_backup(entry);
  if (!before) return std::nullopt;
  KeptBackup kept;
  kept.before = *before;
  // A missing id would read as 0, but both callers pass only entries that have a numeric id.
  kept.id = entry.value(QLatin1String("id")).toInteger();
  kept.time = optional_text(entry, QLatin1String("time")).value_or(std::string());
  kept.port = optional_text(entry, QLatin1String("port")).value_or(std::string());
  kept.panel_name = optional_text(entry, QLatin1String("panel_name"));
  kept.file = optional_text(entry, QLatin1String("file"));
  return kept;
}

bool has_id(const QJsonObject& entry) { return entry.value(QLatin1String("id")).isDouble(); }

// A write that sent no write frame left the panel as its backup found it: nothing to take back.
bool changed_the_panel(const QJsonObject& entry) {
  // A numeric written_up_to is recorded only when some address went out in a write frame, so an
  // unfinished write with one still counts.
  return optional_text(entry, QLatin1String("result")) == command_texts::kResultDone ||
         entry.value(QLatin1String("written_up_to")).isDouble();
}

}  // namespace

std::optional<ConfigurationBytes> whole_backup(const QJsonObject& entry) {
  const QJsonArray before = entry.value(QLatin1String("before")).toArray();
  ConfigurationBytes bytes{};
  // The array must hold exactly one value per address. A shorter or longer one is not a whole
  // backup.
  if (before.size() != static_cast<qsizetype>(bytes.size())) return std::nullopt;
  for (std::size_t address = 0; address < bytes.size(); ++address) {
    const QJsonValue value = before.at(static_cast<qsizetype>(address));
    const int byte = value.toInt(-1);
    // Each value must be a whole JSON number from 0 to 255, so 12.5, -1, 256 and "12" are each
    // refused.
    if (!value.isDouble() || byte < 0 || byte > 255 || value.toDouble() != byte) {
      return std::nullopt;
    }
    bytes[address] = static_cast<std::int16_t>(byte);
  }
  return bytes;
}

std::variant<KeptBackup, NoBackup> kept_backup(const std::string& journal, std::int64_t id) {
  std::optional<QJsonObject> found;
  read_journal(journal, [&](const QJsonObject& entry, std::string_view) {
    // Every entry is read, so if several share the id, the last one read wins.
    if (has_id(entry) && entry.value(QLatin1String("id")).toInteger() == id) found = entry;
  });
  if (!found) return NoBackup::NoSuchEntry;
  if (auto kept = backup_in(*found)) return std::move(*kept);
  return NoBackup::NotKept;
}

std::vector<KeptBackup> recent_backups(const std::string& journal, const std::string& port,
                                       std::size_t count) {
  std::deque<KeptBackup> last;
  read_journal(journal, [&](const QJsonObject& entry, std::string_view) {
    if (!has_id(entry) || optional_text(entry, QLatin1String("port")) != port) return;
    const auto command = optional_text(entry, QLatin1String("command"));
    if (command != command_texts::kJournalWrite && command != command_texts::kJournalRestore) {
      return;
    }
    auto kept = changed_the_panel(entry) ? backup_in(entry) : std::nullopt;
    if (!kept) return;
    // Each backup goes to the front and the back is dropped once there are more than count. The
    // deque then holds the last count backups read, the one read last first. With count 3 and five
    // matching entries, three remain, and count 0 keeps none.
    last.push_front(std::move(*kept));
    if (last.size() > count) last.pop_back();
  });
  return {last.begin(), last.end()};
}

}  // namespace kvt
