// log: the journal of panel commands, for people or as JSON, and the backup an entry kept.

#include "cli/journal_log.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/backup_file.h"
#include "cli/cli_texts.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "commands/journal_backup.h"
#include "commands/journal_file.h"
#include "commands/journal_reading.h"
#include "commands/stop_handling.h"
#include "commands/stop_signals.h"
#include "model/visible_text.h"

namespace kvt::cli {
namespace {

// The columns of a line: the command and the result padded to their usual widths.
constexpr std::size_t kCommandWidth = 7;
constexpr std::size_t kResultWidth = 7;
constexpr std::string_view kGap = "  ";
// More digits than an id or a count could need, fewer than overflow.
constexpr std::size_t kLongestNumber = 15;

std::string text_of(const QJsonObject& entry, const char* field) {
  return entry.value(QLatin1String(field)).toString().toStdString();
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// What an entry may hold as null, in its column.
std::string or_none(const std::string& text) {
  return text.empty() ? std::string(cli_texts::kNoValue) : visible_text(text);
}

// The entry's id; none for an entry an older version wrote, which has none.
std::optional<std::int64_t> id_of(const QJsonObject& entry) {
  const std::int64_t id = entry.value(QLatin1String("id")).toInteger(-1);
  return id < 0 ? std::nullopt : std::optional(id);
}

// "41  2026-12-11 10:15:02  write   done     /dev/ttyUSB0  LOBBY 2  lobby.kvc": the entry's id,
// the local time as recorded (its offset left out), then the file by its own name. Texts from
// the journal are escaped, as show escapes a configuration's names.
std::string line_of(const QJsonObject& entry) {
  const auto id = id_of(entry);
  std::string time = text_of(entry, "time").substr(0, 19);
  if (time.size() > 10 && time[10] == 'T') time[10] = ' ';
  const std::string file = text_of(entry, "file");
  std::string line = id ? std::to_string(*id) : std::string(cli_texts::kNoValue);
  line.append(kGap).append(visible_text(time));
  line.append(kGap).append(padded(visible_text(text_of(entry, "command")), kCommandWidth));
  line.append(kGap).append(padded(visible_text(text_of(entry, "result")), kResultWidth));
  line.append(kGap).append(or_none(text_of(entry, "port")));
  line.append(kGap).append(or_none(text_of(entry, "panel_name")));
  line.append(kGap).append(or_none(file.substr(file.rfind('/') + 1)));
  return line + '\n';
}

// The entry written anew rather than copied from its line: a line the parser let through may
// hold a raw control character or a number JSON does not allow, and the output must be JSON
// that any parser takes. The program writes its entries so, so they come out as they are.
std::string json_of(const QJsonObject& entry) {
  return QJsonDocument(entry).toJson(QJsonDocument::Compact).toStdString();
}

// Of the day `since` or after: entries keep their local date in their first ten characters.
bool on_or_after(const QJsonObject& entry, const std::string& since) {
  return text_of(entry, "time").substr(0, 10) >= since;
}

std::optional<std::int64_t> whole_number(const std::string& text) {
  if (text.empty() || text.size() > kLongestNumber ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(text);
}

std::string_view damage_words(LineDamage damage) {
  switch (damage) {
    case LineDamage::Blank:
      return cli_texts::kLineBlank;
    case LineDamage::NotUtf8:
      return cli_texts::kLineNotUtf8;
    case LineDamage::NotJson:
      return cli_texts::kLineNotJson;
    case LineDamage::NotAnEntry:
      return cli_texts::kLineNotAnEntry;
    case LineDamage::CutShort:
      return cli_texts::kLineCutShort;
    case LineDamage::TooLong:
      return cli_texts::kLineTooLong;
  }
  return cli_texts::kLineNotJson;
}

// Prints the entries picked as they come, so that nothing but the last -n of them is held: for
// people a line each, for scripts one JSON array, which is whole and valid even when a stop
// ends it early or nothing was picked.
class LogPrinter {
 public:
  LogPrinter(bool json, std::optional<std::size_t> last) : json_(json), last_(last) {}

  void add(const QJsonObject& entry) {
    std::string text = json_ ? json_of(entry) : line_of(entry);
    if (!last_) return print(text);
    kept_.push_back(std::move(text));
    if (kept_.size() > *last_) kept_.pop_front();
  }
  // Ends the output after the entries printed so far.
  void stop() {
    if (json_) std::fputs(printed_ ? "\n]\n" : "[]\n", stdout);
  }
  // Prints what was held for the end, and ends the output.
  void finish() {
    for (const std::string& text : kept_) print(text);
    stop();
  }
  bool printed() const { return printed_ || !kept_.empty(); }

 private:
  void print(const std::string& text) {
    if (json_) std::fputs(printed_ ? ",\n  " : "[\n  ", stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    printed_ = true;
  }

  bool json_;
  std::optional<std::size_t> last_;
  std::deque<std::string> kept_;
  bool printed_ = false;
};

// What log was asked for, or the usage error in the asking.
struct LogAsked {
  std::optional<std::size_t> last;  // -n
  std::optional<std::int64_t> id;   // --entry
  bool saves_backup = false;        // --before -o
};

std::variant<LogAsked, std::string> log_asked(const Request& request) {
  const bool valid_day =
      QDate::fromString(QString::fromStdString(request.since), QStringLiteral("yyyy-MM-dd"))
          .isValid();
  if (!request.since.empty() && (request.since.size() != 10 || !valid_day)) {
    return cli_texts::since_refused(request.since);
  }
  LogAsked asked;
  if (request.count) {
    const auto count = whole_number(*request.count);
    if (!count) return cli_texts::count_refused(*request.count);
    asked.last = static_cast<std::size_t>(*count);
  }
  if (request.entry) {
    asked.id = whole_number(*request.entry);
    if (!asked.id) return cli_texts::entry_id_refused(*request.entry);
    if (!request.since.empty() || !request.file.empty() || request.count) {
      return std::string(cli_texts::kEntryAlone);
    }
  }
  asked.saves_backup = request.before || !request.output.empty();
  if (asked.saves_backup && (!asked.id || !request.before || request.output.empty())) {
    return std::string(cli_texts::kBackupSavedTogether);
  }
  return asked;
}

// Saves the backup `entry` kept as `output`; refused, said, when it kept no whole one.
int save_backup_of(const QJsonObject& entry, std::int64_t id, const std::string& output) {
  const auto before = whole_backup(entry);
  if (!before) {
    Console::say(cli_texts::backup_not_saved(id, visible_text(output)));
    return kRequestRefused;
  }
  return save_backup_file(*before, text_of(entry, "panel_name"), output);
}

}  // namespace

JournalReading told_reading(JournalReader take, std::function<bool()> stopped) {
  return {std::move(take),
          [](const DamagedLines& lines) {
            Console::say(cli_texts::journal_lines_left_out(visible_text(lines.path), lines.first,
                                                           lines.last, damage_words(lines.damage)));
          },
          [](const std::string& path, const std::string& reason) {
            Console::say(cli_texts::journal_unreadable(visible_text(path), reason));
          },
          std::move(stopped)};
}

int log_command(const Request& request) {
  const auto checked = log_asked(request);
  if (const auto* problem = std::get_if<std::string>(&checked)) return usage_error(*problem);
  const LogAsked& asked = std::get<LogAsked>(checked);

  StopSignals stop_signals;
  StopHandling stops(stop_signals, [] { return StopMoment::Waiting; });
  LogPrinter printer(request.json && !asked.saves_backup, asked.last);
  const auto path = journal_path();
  if (!path) {
    Console::say(std::string(cli_texts::kJournalOff));
    printer.finish();
    return asked.id ? kRequestRefused : kSuccess;
  }

  std::optional<SameFile> same_file;
  if (!request.file.empty()) same_file.emplace(request.file);
  std::optional<QJsonObject> backup_entry;
  const auto take = [&](const QJsonObject& entry, std::string_view) {
    if (asked.id && id_of(entry) != asked.id) return;
    if (!request.since.empty() && !on_or_after(entry, request.since)) return;
    if (same_file && !(*same_file)(entry)) return;
    if (asked.saves_backup) {
      backup_entry = entry;
    } else {
      printer.add(entry);
    }
  };
  const JournalEnd end =
      read_journal(*path, told_reading(take, [&] { return stops.exit_status().has_value(); }));
  if (end == JournalEnd::Stopped) {
    printer.stop();
    return *stops.exit_status();
  }
  if (end == JournalEnd::NoJournal) Console::say(cli_texts::no_journal(visible_text(*path)));
  printer.finish();
  // A signal that came as the reading ended ends the program now, after the output.
  if (const auto stopped = stops.exit_status()) return *stopped;
  if (asked.id && !printer.printed() && !backup_entry) {
    Console::say(cli_texts::no_such_entry(visible_text(*path), *asked.id));
    return kRequestRefused;
  }
  if (!asked.saves_backup) return kSuccess;
  const int saved = save_backup_of(*backup_entry, *asked.id, request.output);
  if (const auto stopped = stops.exit_status()) return *stopped;
  return saved;
}

}  // namespace kvt::cli
