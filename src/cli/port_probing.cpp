/*
 * Runs the probe command: it picks the devices to try, probes each on one serial link and reports
 * either a line per port as it is probed or, with `json`, one indented array once all are done. A
 * stop signal during probing ends the command with that signal's exit status. Exit is success when
 * any port answered as a panel, and the panel-failure status otherwise.
 */
#include "cli/port_probing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/interruption.h"
#include "commands/command_texts.h"
#include "commands/port_choice.h"
#include "commands/port_words.h"
#include "link/panel_probe.h"
#include "link/serial_link.h"
#include "link/system_ports.h"
#include "model/visible_text.h"

namespace kvt::cli {
namespace {

std::vector<std::string> devices_to_probe(const Request& request) {
  // Devices named on the command line are probed as given, with no port rule applied.
  if (!request.operands.empty()) return request.operands;
  const std::vector<SystemPort> listed = system_ports();
  const PortChoice choice = choose_port(port_sources(request.port, [&] { return listed; }));
  std::vector<std::string> devices;
  for (const SystemPort& port : ports_to_probe(listed, choice.device)) {
    devices.push_back(port.device);
  }
  return devices;
}

// The result as scripts read it.
const char* result_word(ProbeResult result) {
  switch (result) {
    case ProbeResult::Panel:
      return "panel";
    case ProbeResult::OtherModel:
      return "other_model";
    case ProbeResult::NoAnswer:
      return "no_answer";
    case ProbeResult::InUse:
      return "in_use";
    case ProbeResult::NotOpened:
      return "not_opened";
  }
  // Reached only if `result` holds none of the cases above; the word is then empty.
  return "";
}

// Why a port was not opened, in the words its line of text gives; null for a port that was.
QJsonValue reason_of(const PortProbe& probe) {
  switch (probe.result) {
    case ProbeResult::NotOpened:
      // A NotOpened probe with no recorded port error gives an empty string here, not null.
      return QString::fromStdString(probe.port_error ? refusal_words(*probe.port_error) : "");
    case ProbeResult::InUse:
      return QString::fromStdString(probe_words(probe));
    default:
      return QJsonValue::Null;
  }
}

std::string as_json(const std::vector<PortProbe>& probes) {
  QJsonArray array;
  for (const PortProbe& probe : probes) {
    // Each probe becomes one object with the same four keys; `model` and `reason` are null where
    // there is none, so every entry has the same shape.
    array.append(QJsonObject{
        {"port", QString::fromStdString(probe.device)},
        {"result", result_word(probe.result)},
        {"model", probe.model ? QJsonValue(*probe.model) : QJsonValue(QJsonValue::Null)},
        {"reason", reason_of(probe)},
    });
  }
  return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

void print_line(const PortProbe& probe) {
  // A device named on the command line may hold anything; it reaches the terminal escaped.
  std::puts(command_texts::probe_line(visible_text(probe.device), probe_words(probe)).c_str());
  std::fflush(stdout);
}

}  // namespace

int probe_command(const Request& request) {
  const std::vector<std::string> devices = devices_to_probe(request);
  Console console(0, loudness_of(request));
  SerialLink probe_link;
  probe_link.watch_frames(console.frame_log());
  Interruption interruption(probe_link.link(), console);
  ProbeWatch watch;
  // Lines are printed as each port is probed only for text output; JSON must be one whole
  // document, so it is written after every probe has ended.
  if (!request.json) watch.probed = print_line;
  const std::vector<PortProbe> probes =
      probe_ports(probe_link.link(), devices, ProbeScope::EveryPort, watch);
  interruption.command_ended(CommandEnd::Done);
  // A stopped run returns before any JSON is written, so no partial array reaches standard output.
  if (const auto stopped = interruption.exit_status()) return *stopped;

  if (request.json) {
    const std::string out = as_json(probes);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  const bool found = std::any_of(probes.begin(), probes.end(), [](const PortProbe& probe) {
    return probe.result == ProbeResult::Panel;
  });
  return found ? kSuccess : kPanelFailed;
}

}  // namespace kvt::cli
