/*
 * Builds the text that lists serial ports: one line per port found, then notes on a settings file
 * or remembered port that was ignored, then the port commands would use and why. The choice is
 * made from the same `listed` ports, so the last line agrees with the lines above it.
 */
#include "cli/port_listing.h"

#include "cli/cli_texts.h"
#include "commands/command_texts.h"
#include "commands/port_choice.h"
#include "commands/port_memory.h"
#include "commands/port_words.h"
#include "files/file_texts.h"
#include "files/settings_file.h"
#include "model/visible_text.h"

namespace kvt::cli {

std::string ports_listing(const std::string& flag, const std::vector<SystemPort>& listed) {
  std::string listing;
  for (const SystemPort& port : listed) {
    listing += cli_texts::port_line(port.device, port.stable_name, port.description) + '\n';
  }
  const SettingsFile settings = settings_file();
  if (!settings.ignored_because.empty()) {
    listing +=
        file_texts::settings_file_ignored(visible_text(settings.path), settings.ignored_because) +
        '\n';
  }
  if (const auto flaw = remembered_port().ignored_because) {
    listing += command_texts::remembered_port_ignored(stored_port_flaw_words(*flaw)) + '\n';
  }
  // The lambda hands back the list already shown rather than reading the system's ports again.
  const PortChoice choice = choose_port(port_sources(flag, [&] { return listed; }));
  // "No ports" beside "commands use /dev/ttyS0" would read as a contradiction: the default is
  // tried although nothing is there.
  if (listed.empty() && choice.reason == PortReason::Default) {
    // The no-ports line and the default port are said together, in place of the separate no-ports
    // and commands-use lines below.
    return listing + cli_texts::no_ports_default_tried(choice.device) + '\n';
  }
  if (listed.empty()) listing.append(cli_texts::kNoPorts).append("\n");
  return listing + cli_texts::commands_use(choice.device, reason_text(choice.reason)) + '\n';
}

}  // namespace kvt::cli
