/*
 * Builds journal entries for panel commands and appends them to the journal. journal_record turns
 * a command's outcome into a result text and message, and the add_ functions fill in the bytes,
 * the file and the panel name. journal_entry makes the record one JSON object and adds the time,
 * the user, the host and the version. record_in_journal appends that object through JournalFile at
 * journal_path and returns any failure.
 */
#include "commands/journal.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSysInfo>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "commands/command_texts.h"
#include "commands/journal_file.h"

namespace kvt {
namespace {

QJsonValue json_text(const std::string& text) { return QString::fromStdString(text); }

// An absent text becomes JSON null, so the field is still written.
QJsonValue json_text(const std::optional<std::string>& text) {
  return text ? json_text(*text) : QJsonValue(QJsonValue::Null);
}

// ISO 8601 in local time with its offset, to the second: "2026-12-11T10:15:02+01:00".
QString local_time(const QDateTime& now) {
  const QDateTime local = now.toLocalTime();
  // offsetFromUtc is in seconds. For UTC+05:30 it is 19800, which is 330 minutes and gives
  // "+05:30". An offset of -210 minutes gives "-03:30".
  const int offset_minutes = local.offsetFromUtc() / 60;
  const int minutes = std::abs(offset_minutes);
  return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
         QString::asprintf("%c%02d:%02d", offset_minutes < 0 ? '-' : '+', minutes / 60,
                           minutes % 60);
}

// Who ran the command: the account the program runs as.
std::string user_name() {
  // The effective user id is looked up in the password database. When it has no entry or no name,
  // the number itself is recorded, for example "1000".
  const uid_t uid = ::geteuid();
  if (const passwd* user = ::getpwuid(uid); user != nullptr && user->pw_name != nullptr) {
    return user->pw_name;
  }
  return std::to_string(uid);
}

// Incomplete is recorded as refused and Cancelled as stopped. The two port ends and Failed fall
// through to the failed text.
std::string_view result_of(CommandEnd end) {
  switch (end) {
    case CommandEnd::Done:
      return command_texts::kResultDone;
    case CommandEnd::Incomplete:
      return command_texts::kResultRefused;
    case CommandEnd::OtherModel:
      return command_texts::kResultOtherModel;
    case CommandEnd::NoAnswer:
      return command_texts::kResultNoAnswer;
    case CommandEnd::Cancelled:
      return command_texts::kResultStopped;
    case CommandEnd::PortNotOpened:
    case CommandEnd::PortBroke:
    case CommandEnd::Failed:
      break;
  }
  return command_texts::kResultFailed;
}

}  // namespace

JournalRecord journal_record(std::string_view command, std::string_view from, std::string port,
                             const CommandOutcome& outcome) {
  JournalRecord record;
  record.command = command;
  record.from = from;
  record.port = std::move(port);
  record.result = result_of(outcome.end);
  record.message = outcome.said;
  // A panel of another model is recorded with the fixed mismatch text for a write, or the read one
  // for any other command, in place of what the outcome said.
  if (outcome.end == CommandEnd::OtherModel) {
    record.message = command == command_texts::kJournalWrite ? command_texts::kMismatchWrite
                                                             : command_texts::kMismatchRead;
  }
  return record;
}

void add_bytes(JournalRecord& record, const PanelRead& read) {
  // Only the addresses the read obtained are copied. The others stay empty and become null in the
  // entry.
  for (std::size_t address = 0; address < record.bytes.size(); ++address) {
    if (read.obtained[address]) record.bytes[address] = read.bytes[address];
  }
}

void add_bytes(JournalRecord& record, const PanelWrite& write) {
  record.written_up_to = write.written_up_to;
  record.before = write.before;
  // Bytes that never went out are not in the panel: a write refused or stopped before its first
  // write frame records none, one that ended early those up to its last write frame.
  if (!write.bytes) return;
  // A write that ended early with written_up_to 6 records addresses 0 to 6, which is seven bytes.
  // Without a written_up_to, value_or(-1) + 1 is zero, so no byte is copied. A Done write copies
  // every address.
  const std::size_t sent = write.end == CommandEnd::Done
                               ? record.bytes.size()
                               : static_cast<std::size_t>(write.written_up_to.value_or(-1) + 1);
  for (std::size_t address = 0; address < sent; ++address) {
    record.bytes[address] = (*write.bytes)[address];
  }
}

void add_file(JournalRecord& record, const std::string& path, std::optional<std::string> sha256) {
  if (path.empty()) return;
  std::error_code unknown;
  // absolute reports failure only through the error code, and then the path is kept as given.
  // Otherwise it is normalised: "a/../b.cfg" run from /home/x becomes /home/x/b.cfg.
  const std::filesystem::path absolute = std::filesystem::absolute(path, unknown);
  record.file = unknown ? path : absolute.lexically_normal().string();
  record.file_sha256 = std::move(sha256);
}

void add_panel_name(JournalRecord& record, const std::string& name) {
  if (!name.empty()) record.panel_name = name;
}

namespace {

// The values obtained, each null where none was; null when none at all was.
QJsonValue json_bytes(const ObtainedBytes& bytes) {
  // When no value was obtained, the field is a single null instead of an array of nulls.
  if (std::none_of(bytes.begin(), bytes.end(), [](auto b) { return b.has_value(); })) {
    return QJsonValue::Null;
  }
  QJsonArray values;
  for (const auto& value : bytes) {
    values.append(value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
  }
  return values;
}

QJsonValue json_number(const std::optional<std::int64_t>& number) {
  return number ? QJsonValue(static_cast<qint64>(*number)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QJsonObject journal_entry(const JournalRecord& record, const QDateTime& now) {
  // The entry has no id here. JournalFile::append inserts it under the lock. The user is looked up
  // anew on each call.
  return {
      {"time", local_time(now)},
      {"command", json_text(std::string(record.command))},
      {"from", json_text(std::string(record.from))},
      {"port", json_text(record.port)},
      {"result", json_text(std::string(record.result))},
      {"message", json_text(record.message)},
      {"file", json_text(record.file)},
      {"file_sha256", json_text(record.file_sha256)},
      {"panel_name", json_text(record.panel_name)},
      {"bytes", json_bytes(record.bytes)},
      {"written_up_to", json_number(record.written_up_to)},
      {"before", record.before ? json_bytes(*record.before) : QJsonValue(QJsonValue::Null)},
      {"restores", json_number(record.restores)},
      {"user", json_text(user_name())},
      {"host", QSysInfo::machineHostName()},
      {"version", QCoreApplication::applicationVersion()},
  };
}

std::optional<JournalFailure> record_in_journal(const JournalRecord& record) {
  const auto path = journal_path();
  // No path means the journal is turned off, which is not a failure.
  if (!path) return std::nullopt;
  if (auto reason =
          JournalFile(*path).append(journal_entry(record, QDateTime::currentDateTime()))) {
    return JournalFailure{*path, std::move(*reason)};
  }
  return std::nullopt;
}

}  // namespace kvt
