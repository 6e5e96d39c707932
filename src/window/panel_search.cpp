/*
 * Searches the selector's candidate ports for the switch panel and shows each device being probed
 * as a yellow status. If the panel answers, its port is stored as the choice and reported in
 * green. Otherwise every probe's result is listed in red under the no-panel text.
 */
#include "window/panel_search.h"

#include <QString>
#include <string>
#include <vector>

#include "commands/command_texts.h"
#include "commands/port_words.h"
#include "link/panel_probe.h"
#include "window/port_selector.h"
#include "window/window_texts.h"

namespace kvt {
namespace {

// Puts the device path in place of the text's first placeholder.
std::string with_device(const char* text, const std::string& device) {
  return QString::fromUtf8(text).arg(QString::fromStdString(device)).toStdString();
}

}  // namespace

void find_switch_panel(StatusBox& status, PortSelector& selector, PanelLink& link) {
  const std::vector<SystemPort> ports = selector.ports_to_search();
  std::vector<std::string> devices;
  for (const SystemPort& port : ports) devices.push_back(port.device);

  ProbeWatch watch;
  watch.probing = [&status](const std::string& device) {
    show_status(status, StatusColour::Yellow,
                with_device(window_texts::kSearchingForPanel, device));
  };
  const std::vector<PortProbe> probes = probe_ports(link, devices, ProbeScope::UntilPanel, watch);
  // A probe cut short by shutdown reports nothing, so no status is drawn over a closing window.
  if (link.shutting_down()) return;

  // Only the last probe is looked at for the panel. Its port is found by index, so probe i must
  // belong to ports[i]; this holds because the devices were built from the ports in the same
  // order.
  if (!probes.empty() && probes.back().result == ProbeResult::Panel) {
    const SystemPort& found = ports.at(probes.size() - 1);
    selector.choose(found.name_to_store());
    show_status(status, StatusColour::Green,
                with_device(window_texts::kPanelFoundOn, found.device));
    return;
  }
  // For example, two probed devices give the no-panel text followed by two lines, one per device,
  // each with its result in words.
  std::string text = window_texts::kNoPanelFound;
  for (const PortProbe& probe : probes) {
    text += '\n' + command_texts::probe_line(probe.device, probe_words(probe));
  }
  show_status(status, StatusColour::Red, text);
}

}  // namespace kvt
