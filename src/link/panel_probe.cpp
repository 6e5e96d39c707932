#include "link/panel_probe.h"

#include <QFileInfo>
#include <algorithm>

#include "link/panel_check.h"

namespace kvt {
namespace {

// A port that would not open, held by another program or refused, with the port layer's reason.
PortProbe refused(const std::string& device, const std::optional<PortError>& error) {
  PortProbe probe;
  probe.device = device;
  probe.port_error = error.value_or(PortError{PortProblem::OtherOpenFailure, device});
  const PortProblem problem = probe.port_error->problem;
  const bool held = problem == PortProblem::InUse || problem == PortProblem::OpenInAnotherProgram;
  probe.result = held ? ProbeResult::InUse : ProbeResult::NotOpened;
  return probe;
}

// The same device under two of its names, e.g. a by-id link and the device it leads to.
bool same_device(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const QString real_a = QFileInfo(QString::fromStdString(a)).canonicalFilePath();
  return !real_a.isEmpty() && real_a == QFileInfo(QString::fromStdString(b)).canonicalFilePath();
}

}  // namespace

bool only_silence(const PortProbe& probe) {
  return probe.result == ProbeResult::NoAnswer && !probe.port_error;
}

std::optional<PortProbe> probe_port(PanelLink& link, const std::string& device) {
  if (link.shutting_down()) return std::nullopt;
  if (!link.open_link(device)) return refused(device, link.port_error());
  const PanelCheckEnd check = wake_and_check_model(link);
  const std::optional<PortError> trouble = link.port_error();
  link.close_link();
  PortProbe probe;
  probe.device = device;
  switch (check.check) {
    case PanelCheck::Cancelled:
      return std::nullopt;
    case PanelCheck::Ours:
      probe.result = ProbeResult::Panel;
      probe.model = check.model;
      break;
    case PanelCheck::OtherModel:
      probe.result = ProbeResult::OtherModel;
      probe.model = check.model;
      break;
    // Something that wakes but gives no model byte, or a port that broke down, holds no panel
    // this program can use; a port that stopped working keeps its error beside the result.
    case PanelCheck::PortBroke:
      probe.port_error = trouble;
      [[fallthrough]];
    case PanelCheck::NoAnswer:
    case PanelCheck::Failed:
      probe.result = ProbeResult::NoAnswer;
      break;
  }
  return probe;
}

std::vector<PortProbe> probe_ports(PanelLink& link, const std::vector<std::string>& devices,
                                   ProbeScope scope, const ProbeWatch& watch) {
  std::vector<PortProbe> probes;
  for (const std::string& device : devices) {
    if (watch.probing) watch.probing(device);
    const std::optional<PortProbe> probe = probe_port(link, device);
    if (!probe) break;
    probes.push_back(*probe);
    if (watch.probed) watch.probed(*probe);
    if (scope == ProbeScope::UntilPanel && probe->result == ProbeResult::Panel) break;
  }
  return probes;
}

std::vector<SystemPort> ports_to_probe(const std::vector<SystemPort>& listed,
                                       const std::string& chosen) {
  std::vector<SystemPort> ports = listed;
  const bool among_them = std::any_of(listed.begin(), listed.end(), [&](const SystemPort& port) {
    return same_device(chosen, port.device) ||
           (!port.stable_name.empty() && same_device(chosen, port.stable_name));
  });
  if (!among_them) ports.push_back({chosen, "", ""});
  return ports;
}

}  // namespace kvt
