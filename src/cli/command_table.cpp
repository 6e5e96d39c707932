/*
 * Holds two tables built once, on first call, as function-local statics: the options any command
 * may be given, and the commands with their operands, own options, help text, run function and
 * further-operand rule. Each lookup walks a table in order: find_command and find_option match
 * exactly, command_like offers the first command one edit from a mistyped word, and takes checks
 * only a command's own option list.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "cli/file_diff.h"
#include "cli/handover_report.h"

namespace kvt::cli {
namespace {

const Operand kFile{cli_texts::kFileOperand};
const Operand kOtherFile{cli_texts::kOtherFileOperand};
const Operand kPaths{cli_texts::kPathOperand};
const Operand kDevices{cli_texts::kDeviceOperand};
const Operand kEntry{cli_texts::kEntryOperand};

// Shared option entries, so that commands giving the same help for an option reuse one; a command
// wanting other words writes its own pair inline.
const CommandOption kPort{"port", cli_texts::kPortOption};
const CommandOption kQuiet{"quiet", cli_texts::kQuietOption};
const CommandOption kVerbose{"verbose", cli_texts::kVerboseOption};
const CommandOption kPage{"page", cli_texts::kPageOption};
const CommandOption kConfigurationJson{"json", cli_texts::kConfigurationJsonOption};
const CommandOption kNoBackup{"no-backup", cli_texts::kNoBackupOption};

}  // namespace

const std::vector<Option>& options() {
  // An empty value name makes an option a flag: takes_value on the command line treats "--json=x"
  // as an error because "json" has none.
  static const std::vector<Option> table{
      {"port", "DEV", true},         {"json", ""},           {"name", "NAME"},
      {"o", "FILE", true},           {"probe", ""},          {"quiet", "", false, "q"},
      {"verbose", "", false, "v"},   {"page", "SIZE", true}, {"each", ""},
      {"since", "YYYY-MM-DD", true}, {"file", "FILE", true}, {"n", "N", true},
      {"no-backup", ""},             {"entry", "ID", true},  {"before", ""},
  };
  return table;
}

const std::vector<Command>& commands() {
  // Table order is the order of command_names and of command_like's search. write and ports take
  // further operands only with --each or --probe; report takes any number of paths without asking
  // for an option, and refuses to run without -o.
  static const std::vector<Command> table{
      {"show", {&kFile}, {kConfigurationJson}, cli_texts::kShowHelp, show_command},
      {"read",
       {},
       {kPort,
        kConfigurationJson,
        {"name", cli_texts::kNameOption},
        {"o", cli_texts::kReadOutputOption},
        kQuiet,
        kVerbose},
       cli_texts::kReadHelp,
       read_command},
      {"write",
       {&kFile},
       {kPort, {"each", cli_texts::kEachOption}, kQuiet, kVerbose, kNoBackup},
       cli_texts::kWriteHelp,
       write_command,
       {&kFile, "each", {}, cli_texts::kEachOnly}},
      {"restore",
       {&kEntry},
       {kPort, kQuiet, kVerbose, kNoBackup},
       cli_texts::kRestoreHelp,
       restore_command},
      {"verify", {&kFile}, {kPort, kQuiet, kVerbose}, cli_texts::kVerifyHelp, verify_command},
      {"diff",
       {&kFile, &kOtherFile},
       {{"json", cli_texts::kDiffJsonOption}},
       cli_texts::kDiffHelp,
       diff_command},
      {"ports",
       {},
       {{"port", cli_texts::kPortsPortOption},
        {"probe", cli_texts::kProbeOption},
        {"json", cli_texts::kProbeJsonOption},
        kQuiet,
        kVerbose},
       cli_texts::kPortsHelp,
       ports_command,
       {&kDevices, "probe", {"json"}, cli_texts::kProbeOnly}},
      {"sheet",
       {&kFile},
       {{"o", cli_texts::kSheetOutputOption}, kPage},
       cli_texts::kSheetHelp,
       sheet_command,
       {},
       true},
      {"report",
       {&kPaths},
       {{"o", cli_texts::kReportOutputOption}, kPage},
       cli_texts::kReportHelp,
       report_command,
       {&kPaths, {}, {}, {}},
       true,
       "o"},
      {"log",
       {},
       {{"json", cli_texts::kLogJsonOption},
        {"since", cli_texts::kSinceOption},
        {"file", cli_texts::kJournalFileOption},
        {"n", cli_texts::kCountOption},
        {"entry", cli_texts::kEntryOption},
        {"before", cli_texts::kBeforeOption},
        {"o", cli_texts::kBackupOutputOption}},
       cli_texts::kLogHelp,
       log_command},
  };
  return table;
}

const Command* find_command(std::string_view name) {
  for (const Command& command : commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

namespace {

// Whether `a` becomes `b` by one edit: a letter inserted, removed or replaced, or two
// neighbouring letters swapped ("wirte" for "write").
bool one_edit_apart(std::string_view a, std::string_view b) {
  // Swapped so that `a` is never the longer one, which lets every check below assume that.
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  // Returns false for equal words, so an exact name never counts as a near miss.
  if (i == a.size()) return a.size() != b.size();  // equal, or one letter added at the end
  // Lengths differ by one: the rest of `a` must match `b` with its extra letter skipped.
  if (a.size() != b.size()) return a.substr(i) == b.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;
  // "wirte" against "write": they differ at i = 1, the tails "rte" and "ite" differ, but 'i' and
  // 'r' are swapped and "te" matches, so this is true.
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);
}

}  // namespace

// The first command one edit away wins; when two would, the later one is never suggested.
const Command* command_like(std::string_view typed) {
  for (const Command& command : commands()) {
    if (one_edit_apart(typed, command.name)) return &command;
  }
  return nullptr;
}

// "o" gives "-o" and "no-backup" gives "--no-backup", so a one-letter name always reads as a short
// option.
std::string dashed(std::string_view option) {
  return (option.size() == 1 ? "-" : "--") + std::string(option);
}

const Option* find_option(std::string_view name) {
  for (const Option& option : options()) {
    // A short name also finds its option, so "q" finds quiet and "v" finds verbose.
    if (option.name == name || (!option.short_name.empty() && option.short_name == name)) {
      return &option;
    }
  }
  return nullptr;
}

std::vector<std::string> command_names() {
  std::vector<std::string> names;
  for (const Command& command : commands()) names.emplace_back(command.name);
  return names;
}

bool takes(const Command& command, std::string_view option) {
  return std::any_of(command.options.begin(), command.options.end(),
                     [&](const CommandOption& taken) { return taken.name == option; });
}

}  // namespace kvt::cli
