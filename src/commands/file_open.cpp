/*
 * Opens a configuration file into the panel configuration and its controls, either from a given
 * path or from the one the user picks in an open dialog. open_file_with_dialog hides the status,
 * prepares the chooser and passes the chosen name on to open_config_file, which reads, checks and
 * loads the file.
 */
#include "commands/file_open.h"

#include <string>
#include <variant>

#include "commands/command_texts.h"
#include "commands/file_chooser_setup.h"
#include "files/config_file.h"
#include "files/record_configuration.h"
#include "model/configuration_load.h"
#include "model/not_settings.h"
#include "model/visible_text.h"

namespace kvt {

FileOpenEnd open_config_file(PanelConfig& config, Controls& controls, StatusBox& status,
                             const std::string& path) {
  const ConfigFileReading reading = read_config_file(path);
  if (const auto* unreadable = std::get_if<FileUnreadable>(&reading)) {
    show_status(status, StatusColour::Red, command_texts::not_read(path, unreadable->reason));
    return FileOpenEnd::Unreadable;
  }
  // A reading that is neither unreadable nor a ConfigRecord is refused in a message box instead of
  // the status box, and nothing is loaded.
  const auto* record = std::get_if<ConfigRecord>(&reading);
  if (!record) {
    controls.dialogs().message(std::string(command_texts::kFileMismatch),
                               std::string(command_texts::kFileMismatchTitle));
    return FileOpenEnd::Refused;
  }
  const Configuration configuration = configuration_from(*record);
  load_configuration(config, controls, configuration);
  // Only after the load is the dialog given the file's visible name and the not_settings of the
  // configuration's bytes, marked as taken from a file.
  controls.dialogs().name_not_settings(visible_text(path),
                                       not_settings(configuration.bytes, ByteSource::File));
  return FileOpenEnd::Opened;
}

FileOpenEnd open_file_with_dialog(PanelConfig& config, Controls& controls, StatusBox& status,
                                  FileChooser& chooser) {
  // The status is hidden before the dialog opens, and a cancelled dialog leaves it hidden.
  status.set_status_visible(false);
  prepare_chooser(chooser, command_texts::kOpenTitle);
  if (!controls.dialogs().show_open(chooser)) return FileOpenEnd::Cancelled;
  return open_config_file(config, controls, status, chooser.file_name);
}

}  // namespace kvt
