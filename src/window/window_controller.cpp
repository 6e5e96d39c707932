/*
 * Runs every window command through run_command, which refuses a second one while a first runs,
 * emits busy_changed around it, puts the focus back and then runs whatever finish_write_then left
 * for afterwards. Loads (the start-up handling, file opens, panel reads) go through as_load, which
 * keeps their changes out of the edit history, while run_edit and record_edit turn the
 * technician's changes into edits. Panel commands end by writing a journal record through
 * record_in_journal_once. Opens and saves set source_ and source_sha256_ and add the file to the
 * recent files.
 */
#include "window/window_controller.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QWidget>
#include <utility>
#include <variant>

#include "commands/command_texts.h"
#include "commands/file_chooser_setup.h"
#include "commands/file_open.h"
#include "commands/file_save.h"
#include "commands/journal.h"
#include "commands/journal_backup.h"
#include "commands/journal_file.h"
#include "commands/panel_commands.h"
#include "files/content_hash.h"
#include "link/panel_link.h"
#include "link/serial_link.h"
#include "model/configuration.h"
#include "model/configuration_view.h"
#include "model/editor_events.h"
#include "model/rule_texts.h"
#include "model/status_box.h"
#include "model/switch_rows.h"
#include "model/visible_text.h"
#include "sheet/sheet_pdf_file.h"
#include "sheet/sheet_texts.h"
#include "window/chooser_folder.h"
#include "window/edit_history.h"
#include "window/panel_search.h"
#include "window/port_selector.h"
#include "window/recent_files.h"
#include "window/window_texts.h"

namespace kvt {
namespace {

// Where the print dialog offers to write the sheet as a PDF file: under the panel's name, in the
// folder the file choosers used last (the home folder before they have been used).
QString offered_sheet_file(const std::string& panel) {
  const QString folder = remembered_folder();
  return QDir(folder.isEmpty() ? QDir::homePath() : folder)
      .filePath(QString::fromStdString(offered_file_name(panel, ".pdf")));
}

// The writes RESTORE offers, the newest first.
constexpr std::size_t kRestoreChoices = 12;

// An absent panel name or file becomes kNoName, so each column of a RESTORE item holds something.
QString or_no_name(const std::optional<std::string>& text) {
  return QString::fromStdString(text.value_or(window_texts::kNoName));
}

// "41  2026-12-11 10:15:02  LOBBY 2  lobby.kvc": as log shows the entry.
std::string restore_item(const KeptBackup& kept) {
  // The first 19 characters of an ISO time are its date and seconds, so "YYYY-MM-DDThh:mm:ss.fff"
  // becomes "YYYY-MM-DD hh:mm:ss".
  QString time = QString::fromStdString(kept.time).left(19).replace(QLatin1Char('T'), ' ');
  // Only the part after the last slash is kept: "a/b/lobby.kvc" gives "lobby.kvc". A path without
  // a slash gives npos, and npos + 1 wraps to 0, so the whole path stays.
  const std::optional<std::string> file =
      kept.file ? std::optional(kept.file->substr(kept.file->rfind('/') + 1)) : std::nullopt;
  // The single arg fills %1 with the id, and the three-string arg then fills the next lowest
  // markers, %2 to %4.
  return QStringLiteral("%1  %2  %3  %4")
      .arg(kept.id)
      .arg(time, or_no_name(kept.panel_name), or_no_name(file))
      .toStdString();
}

}  // namespace

// The SerialLink is a Qt child of this controller, and this controller is a child of the window,
// so the link is deleted with them; link_ points at its PanelLink.
WindowController::WindowController(QWidget& window, PanelConfig& config, Controls& controls,
                                   StatusBox& status, PortSelector& ports, EditHistory& history,
                                   std::function<bool(QPrinter&)> choose_printer)
    : QObject(&window),
      window_(window),
      config_(config),
      controls_(controls),
      status_(status),
      ports_(ports),
      history_(history),
      choose_printer_(std::move(choose_printer)),
      link_(&(new SerialLink(this))->link()) {
  // Cleared at the start of each command and read by stop_moment.
  connect(link_, &PanelLink::write_frame_sent, this, [this] { write_frame_sent_ = true; });
  // Each byte's "COMMUNICATIONS OK" would hide that the write is only being finished. Queued: the
  // command says how the byte went once the link has returned it, and this must come after.
  connect(
      link_, &PanelLink::byte_transferred, this,
      [this] {
        // after_command_ is set only between finish_write_then and the command's end, so this text
        // returns only during a write that is being finished.
        if (after_command_) status_.set_status_text(std::string(command_texts::kFinishingWrite));
      },
      Qt::QueuedConnection);
}

template <typename Command>
void WindowController::run_command(Command command) {
  // A command asked for while another runs is dropped, not queued.
  if (command_running_) return;
  command_running_ = true;
  write_frame_sent_ = false;
  // Making the window busy disables the buttons, which takes the focus from a button pressed.
  const QPointer<QWidget> focused = window_.focusWidget();
  emit busy_changed(true);
  command();
  emit busy_changed(false);
  if (focused && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
  // Cleared before command_ended and before the pending step runs, so that step sees
  // StopMoment::Waiting.
  command_running_ = false;
  emit command_ended();
  // std::exchange empties after_command_ before the call, so the step runs once, and a step that
  // calls finish_write_then itself is not lost.
  if (after_command_) std::exchange(after_command_, nullptr)();
}

template <typename Load>
auto WindowController::as_load(Load load) {
  // A text being typed when the load began was the technician's.
  history_.record();
  loading_ = true;
  // The guard clears loading_ and sets the history's mark even when the load throws; the load's
  // own result is passed back to the caller.
  const auto done = qScopeGuard([this] {
    loading_ = false;
    history_.start_keeping_mark();
  });
  return load();
}

StopMoment WindowController::stop_moment() const {
  // Three answers: no command, a command before its first write frame, or one that has sent a
  // frame.
  if (!command_running_) return StopMoment::Waiting;
  return write_frame_sent_ ? StopMoment::Writing : StopMoment::BeforeFirstFrame;
}

void WindowController::finish_write_then(std::function<void()> then) {
  // Replaces any step set earlier during the same command.
  after_command_ = std::move(then);
  status_.set_status_text(std::string(command_texts::kFinishingWrite));
}

void WindowController::run_edit(const std::function<void()>& handler) {
  // Nesting example: a handler that runs a rule's run_edit takes the count from 1 to 2. The inner
  // record_edit sees 1 and skips. The outer one sees 0 and records a single edit for both.
  ++edits_running_;
  {
    const auto done = qScopeGuard([this] { --edits_running_; });
    handler();
  }
  record_edit();
}

void WindowController::record_edit() {
  if (edits_running_ == 0 && !loading_) history_.record();
}

bool WindowController::settle_unsaved_changes() {
  // During a read the user has already been asked about what the read replaces.
  if (loading_ || !history_.unsaved()) return true;
  // Only Save and Discard let the caller go on; Cancel, or a save that fails or is cancelled,
  // returns false.
  switch (controls_.dialogs().ask_save_first(window_texts::kUnsavedQuestion,
                                             window_texts::kUnsavedTitle)) {
    case UnsavedAnswer::Save:
      return save_to_file();
    case UnsavedAnswer::Discard:
      return true;
    case UnsavedAnswer::Cancel:
      break;
  }
  return false;
}

bool WindowController::save_to_file() {
  if (save_file_with_dialog(config_, controls_, status_, common_dialog1_) != FileSaveEnd::Saved) {
    return false;
  }
  // The history is marked saved only after the file was written. The hash is then taken from the
  // file as written.
  history_.mark_saved();
  source_ = ConfigurationSource::file(common_dialog1_.file_name);
  source_sha256_ = file_sha256(common_dialog1_.file_name);
  add_recent_file(common_dialog1_.file_name);
  return true;
}

bool WindowController::may_close() {
  if (ask_before_closing_ && !settle_unsaved_changes()) return false;
  // The shutdown ends the waiting command at its next wait; the close goes ahead at once and does
  // not wait for it.
  if (command_running_) link_->request_shutdown();
  if (search_link_ != nullptr) search_link_->request_shutdown();
  return true;
}

void WindowController::close_without_asking() {
  ask_before_closing_ = false;
  // The guard turns asking back on once close() returns, whether or not the window closed.
  const auto ask_again = qScopeGuard([this] { ask_before_closing_ = true; });
  window_.close();
}

// Printed as SAVE would save: a switch on a module without a channel is refused the same way.
void WindowController::print_sheet() {
  run_command([this] {
    const ConfigurationView view = view_of(config_, controls_);
    // No codes means a switch cannot be encoded, so nothing is printed or written.
    if (!view.codes) {
      show_status(status_, StatusColour::Red, rule_texts::kIncompleteData);
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(view.panel));
    // Without a panel name the dialog's own offer stands.
    if (!view.panel.empty()) printer.setOutputFileName(offered_sheet_file(view.panel));
    // Cancelling the print dialog ends the command without any status.
    if (!choose_printer_(printer)) return;
    // Into a file, the sheet is written as SAVE writes a configuration file: a device, a FIFO or
    // a folder at the chosen name is refused before anything is written (the printer's own file
    // output would write on it, or wait for ever on a FIFO), a file is replaced only by the
    // complete sheet, and the configuration file shown is never replaced by its sheet.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      // encodeName gives the local file-system bytes of the chosen name.
      const std::string target = QFile::encodeName(printer.outputFileName()).toStdString();
      // write_sheet_file returns a reason only when the sheet was not written.
      if (const auto reason = write_sheet_file(view, source_, target, printer.pageLayout())) {
        show_status(status_, StatusColour::Red,
                    sheet_texts::sheet_not_saved(visible_text(target), *reason));
      }
      return;
    }
    // Printers other than PDF files are drawn on directly; printed_now names source_ on the sheet.
    if (!draw_sheet(printer, view, printed_now(source_))) {
      show_status(status_, StatusColour::Red, window_texts::kPrintFailed);
    }
  });
}

// What a write would send is compared, so an incomplete switch is refused as WRITE refuses it,
// before the port is opened.
void WindowController::compare_with_panel() {
  run_command([this] {
    const std::string device = ports_.current().device;
    // bytes_to_write holds ConfigurationBytes only when every switch can be encoded; any other
    // alternative is treated as incomplete data.
    const auto data = bytes_to_write(config_, controls_);
    const auto* expected = std::get_if<ConfigurationBytes>(&data);
    if (expected == nullptr) {
      show_status(status_, StatusColour::Red, rule_texts::kIncompleteData);
      record_with_window_names(
          journal_record(command_texts::kJournalVerify, command_texts::kFromWindow, device,
                         {CommandEnd::Incomplete, std::string(rule_texts::kIncompleteData), {}}));
      return;
    }
    const PanelComparison comparison =
        kvt::compare_with_panel(*expected, std::string(command_texts::kWindowSide),
                                controls_.dialogs(), status_, *link_, device);
    JournalRecord record = journal_record(command_texts::kJournalVerify, command_texts::kFromWindow,
                                          device, comparison);
    add_bytes(record, comparison);
    // Only a comparison that ended Done is judged here. Other ends keep the status and record that
    // compare_with_panel produced, apart from the port hint.
    if (comparison.end == CommandEnd::Done && comparison.differences.empty()) {
      show_status(status_, StatusColour::Green, command_texts::kPanelHoldsConfiguration);
      record.message = command_texts::kPanelHoldsConfiguration;
    } else if (comparison.end == CommandEnd::Done) {
      show_status(status_, StatusColour::Red, command_texts::kPanelDiffers);
      std::string lines;
      for (const std::string& line : comparison.differences) lines += line + '\n';
      // This branch has at least one difference, so lines ends in '\n' and pop_back removes only
      // that newline.
      lines.pop_back();
      controls_.dialogs().message(lines, std::string(command_texts::kDifferencesTitle));
      record.result = command_texts::kResultDiffers;
      record.message = command_texts::kPanelDiffers;
    }
    add_port_hint(comparison.end);
    record_with_window_names(std::move(record));
  });
}

void WindowController::restore_panel() {
  run_command([this] {
    Dialogs& dialogs = controls_.dialogs();
    const std::string title = window_texts::kRestoreTitle;
    const std::string device = ports_.current().device;
    const QString port = QString::fromStdString(visible_text(device));
    const auto journal = journal_path();
    // Without a journal path there are no backups to offer.
    if (!journal) return dialogs.message(window_texts::kRestoreJournalOff, title);
    const std::vector<KeptBackup> kept = recent_backups(*journal, device, kRestoreChoices);
    if (kept.empty()) {
      return dialogs.message(QString::fromUtf8(window_texts::kNothingToRestore)
                                 .arg(QString::fromStdString(visible_text(*journal)), port)
                                 .toStdString(),
                             title);
    }
    // The items list parallels kept, so the chosen index picks both the text and the backup.
    std::vector<std::string> items;
    for (const KeptBackup& backup : kept) items.push_back(restore_item(backup));
    const auto chosen = dialogs.choose(
        QString::fromUtf8(window_texts::kRestoreChoice).arg(port).toStdString(), title, items);
    // Cancelling the choice ends the command with nothing written.
    if (!chosen) return;
    const std::string question = QString::fromUtf8(window_texts::kRestoreQuestion)
                                     .arg(port, QString::fromStdString(items[*chosen]))
                                     .toStdString();
    if (!dialogs.confirm(question, title, window_texts::kRestoreButton)) return;
    const PanelWrite restore =
        kvt::restore_panel(kept[*chosen].before, dialogs, status_, *link_, device);
    add_port_hint(restore.end);
    JournalRecord record =
        journal_record(command_texts::kJournalRestore, command_texts::kFromWindow, device, restore);
    add_bytes(record, restore);
    // Links this record to the write it takes back.
    record.restores = kept[*chosen].id;
    // Recorded without the window's file and panel name, since what is written is the backup, not
    // the configuration shown.
    record_in_journal_once(record);
  });
}

void WindowController::record_with_window_names(JournalRecord record) {
  // The file's content names the write only while the window shows it unchanged.
  if (source_.kind == ConfigurationSource::Kind::File) {
    // The hash is left out once there are unsaved changes, since the file then no longer matches
    // what the window shows.
    add_file(record, source_.path, history_.unsaved() ? std::nullopt : source_sha256_);
  }
  add_panel_name(record, controls_.text(kPanelNameBox));
  record_in_journal_once(record);
}

void WindowController::add_port_hint(CommandEnd end) {
  if (!may_be_wrong_port(end)) return;
  // The hint becomes the second line, under whatever the status box already shows.
  status_.set_status_text(controls_.text(kStatusBoxNumber) + '\n' +
                          ports_.failure_hint().toStdString());
}

void WindowController::record_in_journal_once(const JournalRecord& record) {
  const auto failure = record_in_journal(record);
  // journal_failure_said_ is never cleared, so only the first failure in the controller's life is
  // shown; later failures change nothing.
  if (!failure || journal_failure_said_) return;
  journal_failure_said_ = true;
  controls_.dialogs().message(command_texts::not_recorded(failure->path, failure->reason),
                              std::string(command_texts::kJournalTitle));
}

void WindowController::load() {
  as_load([this] { load_handling(config_, controls_); });
  // The loaded configuration counts as saved, so closing straight away asks nothing.
  history_.start_saved();
  drop_missing_recent_files();
}

void WindowController::read_config() {
  run_command([this] {
    // Asked before the port is opened; CANCEL leaves the panel untouched.
    if (!settle_unsaved_changes()) return;
    const std::string device = ports_.current().device;
    const PanelRead read =
        as_load([&] { return kvt::read_config(config_, controls_, status_, *link_, device); });
    const CommandEnd end = read.end;
    // Even a read that failed has changed the window, starting with the panel name.
    source_ = end == CommandEnd::Done ? ConfigurationSource::switch_panel() : ConfigurationSource{};
    // A read that did not end Done is not marked saved, so its partial result is asked about
    // before it is dropped.
    if (end == CommandEnd::Done) history_.start_saved();
    add_port_hint(end);
    JournalRecord record =
        journal_record(command_texts::kJournalRead, command_texts::kFromWindow, device, read);
    add_bytes(record, read);
    record_in_journal_once(record);
  });
}

void WindowController::write_config() {
  run_command([this] {
    const std::string device = ports_.current().device;
    const PanelWrite write = kvt::write_config(config_, controls_, status_, *link_, device);
    add_port_hint(write.end);
    JournalRecord record =
        journal_record(command_texts::kJournalWrite, command_texts::kFromWindow, device, write);
    add_bytes(record, write);
    record_with_window_names(std::move(record));
  });
}

void WindowController::open_file_chosen() {
  run_command([this] {
    if (!settle_unsaved_changes()) return;
    const FileOpenEnd end = as_load(
        [this] { return open_file_with_dialog(config_, controls_, status_, common_dialog1_); });
    // The dialog leaves the chosen path in common_dialog1_.file_name.
    if (end == FileOpenEnd::Opened) opened(common_dialog1_.file_name);
  });
}

void WindowController::open_file(const std::string& path) {
  // Capturing path by reference holds because run_command runs the lambda before it returns.
  run_command([this, &path] { open_named_file(path); });
}

void WindowController::open_file_after_asking(const std::string& path) {
  run_command([this, &path] {
    if (settle_unsaved_changes()) open_named_file(path);
  });
}

void WindowController::open_named_file(const std::string& path) {
  // Set first, so the next file chooser offers this path.
  common_dialog1_.file_name = path;
  const FileOpenEnd end =
      as_load([this, &path] { return open_config_file(config_, controls_, status_, path); });
  if (end == FileOpenEnd::Opened) opened(path);
}

void WindowController::opened(const std::string& path) {
  history_.start_saved();
  source_ = ConfigurationSource::file(path);
  source_sha256_ = file_sha256(path);
  add_recent_file(path);
}

void WindowController::save_file() {
  run_command([this] { save_to_file(); });
}

void WindowController::find_panel() {
  run_command([this] {
    // The probe has its own SerialLink, apart from link_.
    SerialLink probe_link;
    search_link_ = &probe_link.link();
    // Declared after probe_link, so search_link_ is cleared before the probe is destroyed, and
    // may_close never reaches a dead link.
    const auto done = qScopeGuard([this] { search_link_ = nullptr; });
    find_switch_panel(status_, ports_, probe_link.link());
  });
}

}  // namespace kvt

#include "moc_window_controller.cpp"
