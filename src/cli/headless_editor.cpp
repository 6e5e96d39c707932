/*
 * Builds the window's configuration and controls without a window, over one Console. The
 * constructor loads the controls' handling and sends the link's byte progress and frames to that
 * console. open_file, read_panel and write_panel then hand the same config and controls to the
 * shared file and panel commands.
 */
#include "cli/headless_editor.h"

#include "cli/console.h"
#include "commands/file_open.h"
#include "files/content_hash.h"
#include "model/editor_events.h"

namespace kvt::cli {

HeadlessEditor::HeadlessEditor(Console& console) : console_(console), controls_(config_, console) {
  load_handling(config_, controls_);
  QObject::connect(&link(), &PanelLink::byte_transferred,
                   [&console](int number) { console.show_progress(number); });
  serial_link_.watch_frames(console.frame_log());
}

std::optional<std::string> HeadlessEditor::open_file(const std::string& path) {
  const FileOpenEnd end = open_config_file(config_, controls_, console_, path);
  // The hash is taken on every call, whether the file opened or was refused.
  opened_sha256_ = file_sha256(path);
  if (end == FileOpenEnd::Opened) return std::nullopt;
  // Only a file that cannot be read is said in the status box; a refusal is a message.
  const bool said_in_red = end == FileOpenEnd::Unreadable;
  // An unreadable file returns the status box text; a refusal returns the last message instead.
  console_.print_outcome(said_in_red ? console_.status_text() : std::string(), false);
  return said_in_red ? console_.status_text() : console_.last_message();
}

PanelRead HeadlessEditor::read_panel(const std::string& device) {
  return read_config(config_, controls_, console_, link(), device);
}

PanelWrite HeadlessEditor::write_panel(const std::string& device, Backup backup) {
  return write_config(config_, controls_, console_, link(), device, backup);
}

}  // namespace kvt::cli
