#include "cli/handover_report.h"

#include <QPdfWriter>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/headless_editor.h"
#include "cli/journal_log.h"
#include "cli/report_inputs.h"
#include "cli/sheet_file.h"
#include "commands/journal_file.h"
#include "commands/journal_reading.h"
#include "commands/last_commands.h"
#include "commands/stop_handling.h"
#include "commands/stop_signals.h"
#include "files/config_file.h"
#include "files/content_hash.h"
#include "model/configuration_view.h"
#include "model/rule_texts.h"
#include "model/visible_text.h"
#include "sheet/sheet_pdf_file.h"
#include "sheet/site_report.h"

namespace kvt::cli {
namespace {

namespace fs = std::filesystem;

// Why the configuration file at `path` cannot be opened; none when it can.
std::optional<std::string> refusal_of(const std::string& path) {
  const ConfigFileReading reading = read_config_file(path);
  if (std::holds_alternative<ConfigRecord>(reading)) return std::nullopt;
  if (const auto* unreadable = std::get_if<FileUnreadable>(&reading)) return unreadable->reason;
  return std::string(cli_texts::kNotThisPanelsFile);
}

std::string switches_in_use(const ConfigurationView& view) {
  std::string used;
  for (std::size_t i = 0; i < view.switches.size(); ++i) {
    if (view.switches[i].module == "N/A") continue;
    if (!used.empty()) used += ' ';
    used += cli_texts::switch_label(static_cast<int>(i) + 1);
  }
  return used.empty() ? std::string(cli_texts::kNoSwitchInUse) : used;
}

// "2026-12-11 10:15 done", then "/dev/ttyUSB0" below: when (to the minute), how it ended and,
// for a write, on which port.
std::string journal_fact(const LastCommand& command, bool with_port) {
  const std::string& time = command.time;
  std::string fact = time.substr(0, 10) + ' ' + (time.size() > 11 ? time.substr(11, 5) : "") + ' ' +
                     command.result;
  if (with_port) fact += '\n' + visible_text(command.port);
  return fact;
}

// One panel of the report: its row, and its sheet when it opened.
struct Panel {
  std::string file;
  SiteRow row;
  std::optional<std::string> sha256;  // of its content, taken once
};

Panel panel_of(const std::string& file, std::vector<SiteSheet>& sheets) {
  Console console;
  HeadlessEditor editor(console);
  Panel panel{file, {}, file_sha256(file)};
  SiteRow& row = panel.row;
  row.file = fs::path(file).filename().string();
  // Each file that cannot be opened is named once, in one line, among a site's many.
  if (const auto refused = refusal_of(file); refused || editor.open_file(file)) {
    row.refused = refused.value_or(std::string(cli_texts::kNotThisPanelsFile));
    Console::say(cli_texts::not_in_report(visible_text(file), row.refused));
  } else if (const ConfigurationView view = view_of(editor.config(), editor.controls());
             !view.codes) {
    Console::say(std::string(rule_texts::kIncompleteData));
    row.refused = std::string(rule_texts::kIncompleteData);
  } else {
    row.panel = view.panel;
    row.switches_in_use = switches_in_use(view);
    sheets.push_back({view, printed_now(ConfigurationSource::file(file))});
  }
  return panel;
}

// Fills each panel's last write and last comparison from one reading of the journal: "NEVER"
// where it has none, CHANGED SINCE THE LAST WRITE where only other content was written under
// the file's name. A journal turned off has none; what cannot be read of it is said on standard
// error. False when stopped.
bool add_journal_facts(std::vector<Panel>& panels, const std::function<bool()>& stopped) {
  LastCommandsIndex index;
  if (const auto path = journal_path()) {
    const JournalEnd end = read_journal(
        *path, told_reading([&](const QJsonObject& entry, std::string_view) { index.add(entry); },
                            stopped));
    if (end == JournalEnd::Stopped) return false;
  }
  for (Panel& panel : panels) {
    if (!panel.row.refused.empty()) continue;
    const LastCommands last = index.of(panel.file, panel.sha256);
    if (last.write) {
      panel.row.last_write = journal_fact(*last.write, true);
    } else if (last.changed_since_write) {
      panel.row.last_write = std::string(cli_texts::kChangedSinceLastWrite);
    } else {
      panel.row.last_write = std::string(cli_texts::kNeverInJournal);
    }
    panel.row.last_comparison =
        last.verify ? journal_fact(*last.verify, false) : std::string(cli_texts::kNeverInJournal);
  }
  return true;
}

// True when `target` is one of `files`, which the report would overwrite.
bool is_an_input(const std::string& target, const std::vector<std::string>& files) {
  return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
    std::error_code unknown;
    return fs::equivalent(file, target, unknown);
  });
}

}  // namespace

int report_command(const Request& request) {
  // Stopped at once, whatever it is doing: nothing is written, an old report stays as it was.
  StopSignals stop_signals;
  StopHandling stops(stop_signals, [] { return StopMoment::Waiting; });
  const auto stopped = [&] { return stops.exit_status().has_value(); };
  const auto stopped_here = [&] {
    Console::say(cli_texts::report_not_saved(visible_text(request.output),
                                             std::string(cli_texts::kReportStopped)));
    return *stops.exit_status();
  };

  const ReportInputs inputs = report_inputs(request.operands);
  if (inputs.files.empty()) {
    Console::say(cli_texts::report_not_saved(visible_text(request.output),
                                             std::string(cli_texts::kNoPanelToReport)));
    return kRequestRefused;
  }
  if (is_an_input(request.output, inputs.files)) {
    Console::say(cli_texts::report_not_saved(visible_text(request.output),
                                             std::string(cli_texts::kReportOverConfiguration)));
    return kRequestRefused;
  }

  std::vector<Panel> panels;
  std::vector<SiteSheet> sheets;
  for (const std::string& file : inputs.files) {
    if (stopped()) return stopped_here();
    panels.push_back(panel_of(file, sheets));
  }
  if (!add_journal_facts(panels, stopped)) return stopped_here();

  std::vector<SiteRow> rows;
  rows.reserve(panels.size());
  bool all_opened = inputs.all_read;
  for (Panel& panel : panels) {
    all_opened = all_opened && panel.row.refused.empty();
    rows.push_back(std::move(panel.row));
  }
  const SheetOrigin origin = printed_now(ConfigurationSource{});
  const std::string title = cli_texts::report_title(origin.date);
  // The paper was checked with the rest of the usage.
  const QPageSize::PageSizeId paper = *paper_named(request.page);
  const auto failed =
      write_pdf_file(request.output, bordered_page(paper), title, [&](QPdfWriter& writer) {
        return draw_site_report(writer, title, rows, sheets, {title, origin.date, origin.version},
                                stopped);
      });
  if (failed && stopped()) return stopped_here();
  if (failed) {
    Console::say(cli_texts::report_not_saved(visible_text(request.output), *failed));
    return kRequestRefused;
  }
  // A signal that came while the finished report was put in place ends the program only now.
  if (const auto stopped_late = stops.exit_status()) return *stopped_late;
  return all_opened ? kSuccess : kRequestRefused;
}

}  // namespace kvt::cli
