#pragma once

#include <QJsonObject>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/configuration.h"

namespace kvt {

// What a write's journal entry kept of the panel before that write, so that it can be put back.
struct KeptBackup {
  std::int64_t id = 0;
  ConfigurationBytes before{};
  std::string time;  // as the entry has it: "2026-12-11T10:15:02+01:00"
  std::string port;
  std::optional<std::string> panel_name;  // the configuration the write put in its place
  std::optional<std::string> file;
};

// The whole backup `entry` kept: every address a byte's value. None when it kept none, or not all
// of it (a backup cut short by a failed read).
std::optional<ConfigurationBytes> whole_backup(const QJsonObject& entry);

// Why no backup can be taken from the entry asked for.
enum class NoBackup {
  NoSuchEntry,  // the journal holds no entry of that id
  NotKept,      // the entry holds no whole backup (no write, --no-backup, or a backup cut short)
};

// The backup kept by entry `id` of the journal at `journal`, rotated files included.
std::variant<KeptBackup, NoBackup> kept_backup(const std::string& journal, std::int64_t id);

// The last `count` writes on `port` (the window's RESTORE list) that changed the panel and kept a
// whole backup, the newest first.
std::vector<KeptBackup> recent_backups(const std::string& journal, const std::string& port,
                                       std::size_t count);

}  // namespace kvt
