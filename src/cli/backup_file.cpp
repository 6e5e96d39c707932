/*
 * Turns a panel's raw backup bytes into a saved configuration file. A headless editor on a console
 * takes each byte that holds a setting through load_byte, as if a read had brought it. The bytes
 * that hold no setting are then reported, the panel name is set, and save_config_file writes the
 * path. The status text is printed only when the save ends incomplete or not saved.
 */
#include "cli/backup_file.h"

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/headless_editor.h"
#include "commands/file_save.h"
#include "model/configuration_load.h"
#include "model/memory_map.h"
#include "model/not_settings.h"
#include "model/rule_texts.h"
#include "model/switch_rows.h"

namespace kvt::cli {

int save_backup_file(const ConfigurationBytes& before, const std::string& panel_name,
                     const std::string& path) {
  Console console;
  HeadlessEditor editor(console);
  // The panel's bytes arrive as a read brings them: the BL/MR code, which nothing shows, is left
  // out, and the panel holds no names.
  editor.controls().set_text(kPanelNameBox, "");
  for (std::size_t address = 0; address < before.size(); ++address) {
    const auto at = static_cast<std::int16_t>(address);
    if (!memory_map::holds_a_setting(at)) continue;
    load_byte(editor.config(), editor.controls(), at, before[address], ByteSource::Panel);
  }
  console.name_not_settings(std::string(rule_texts::kPanelHolder),
                            not_settings(before, ByteSource::Panel));
  editor.controls().set_text(kPanelNameBox, panel_name);
  const FileSaveEnd saved = save_config_file(editor.config(), editor.controls(), console, path);
  const bool said_in_red = saved == FileSaveEnd::Incomplete || saved == FileSaveEnd::NotSaved;
  console.print_outcome(said_in_red ? console.status_text() : std::string(), false);
  // Only Saved gives kSuccess; every other end of the save, Incomplete and NotSaved included,
  // gives kRequestRefused.
  return saved == FileSaveEnd::Saved ? kSuccess : kRequestRefused;
}

}  // namespace kvt::cli
