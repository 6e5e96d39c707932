/*
 * Picks the serial port a command uses, taking the first source that is set: the command-line
 * flag, then KVT_SERIAL_PORT, then the port remembered from the window, then what the system
 * lists. port_sources gathers these sources and choose_port picks one and records why, which
 * reason_text turns into words. current_port joins the two with the system's own port list.
 */
#include "commands/port_choice.h"

#include <algorithm>
#include <cstdlib>

#include "commands/command_texts.h"
#include "commands/port_memory.h"

namespace kvt {

PortChoice choose_port(const PortSources& sources) {
  if (!sources.flag.empty()) return {sources.flag, PortReason::Flag};
  if (!sources.environment.empty()) return {sources.environment, PortReason::Environment};
  if (!sources.remembered.empty()) return {sources.remembered, PortReason::Remembered};
  const auto& ports = sources.available;
  const bool default_listed = std::find(ports.begin(), ports.end(), kDefaultPort) != ports.end();
  // The listed port wins only when the default is absent and exactly one port is listed; two other
  // ports, or none at all, fall back to the default even though it is not listed.
  if (!default_listed && ports.size() == 1) return {ports.front(), PortReason::OnlyOtherPort};
  return {std::string(kDefaultPort), PortReason::Default};
}

std::string_view reason_text(PortReason reason) {
  switch (reason) {
    case PortReason::Flag:
      return command_texts::kChosenByFlag;
    case PortReason::Environment:
      return command_texts::kChosenByEnvironment;
    case PortReason::Remembered:
      return command_texts::kChosenInTheWindow;
    case PortReason::Default:
      return command_texts::kDefaultPortChosen;
    case PortReason::OnlyOtherPort:
      return command_texts::kOnlyPortPresent;
  }
  // Reached only for a value outside the named cases, which gets an empty text.
  return {};
}

PortSources port_sources(const std::string& flag,
                         const std::function<std::vector<SystemPort>()>& list_ports) {
  PortSources sources;
  sources.flag = flag;
  // A flag or variable that is set but empty counts as unset.
  if (const char* set = std::getenv("KVT_SERIAL_PORT")) sources.environment = set;
  sources.remembered = remembered_port().device;
  // Once an earlier source is set, choose_port never looks at the list, so the system is not asked
  // for its ports.
  if (!sources.flag.empty() || !sources.environment.empty() || !sources.remembered.empty()) {
    return sources;
  }
  for (const SystemPort& port : list_ports()) {
    // /dev/ttyS0 is looked for by its own name; any other port goes by its stable name.
    sources.available.push_back(port.device == kDefaultPort ? port.device : port.name_to_store());
  }
  return sources;
}

PortChoice current_port(const std::string& flag) {
  return choose_port(port_sources(flag, system_ports));
}

}  // namespace kvt
