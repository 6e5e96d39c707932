/*
 * Turns the facts the link gives about a port into the words the user reads. port_error_words
 * describes a port's trouble and adds the not-opened introduction only for problems that
 * is_open_refusal accepts. refusal_words and probe_words give the short forms that follow a probed
 * device's name, and stored_port_flaw_words explains why a remembered port is ignored. Fixed texts
 * come from command_texts, and in_capitals makes the capital forms.
 */
#include "commands/port_words.h"

#include <QString>

#include "commands/command_texts.h"

namespace kvt {
namespace {

std::string holder_words(const PortHolder& holder) {
  return command_texts::program_and_pid(holder.name, holder.pid);
}

// The trouble itself, without the introduction of a port that never opened.
std::string trouble_words(const PortError& error) {
  switch (error.problem) {
    case PortProblem::NoSuchDevice:
      return command_texts::no_such_device(error.device);
    case PortProblem::PermissionDenied:
      return command_texts::permission_denied(error.device, error.device_group);
    case PortProblem::InUse:
      return command_texts::port_in_use(error.device);
    case PortProblem::OpenInAnotherProgram:
      // Without a known holder, this problem reads the same as InUse.
      if (!error.holder) return command_texts::port_in_use(error.device);
      return command_texts::port_open_elsewhere(error.device, holder_words(*error.holder));
    case PortProblem::UnusableLineSettings:
      return command_texts::port_refused(
          error.device, command_texts::unusable_line_settings(error.line_settings));
    case PortProblem::OtherOpenFailure:
      return command_texts::port_refused(error.device, error.system_text);
    case PortProblem::FailedWhileOpen:
      return command_texts::port_stopped_working(error.device);
  }
  // Reached only for a value outside the named cases; the same empty fallback closes each switch
  // below.
  return {};
}

// QString's toUpper works on Unicode, so letters beyond ASCII are capitalised too.
std::string in_capitals(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

}  // namespace

std::string port_error_words(const PortError& error) {
  // Troubles that is_open_refusal rejects get no introduction, because the port did open.
  if (!is_open_refusal(error.problem)) return trouble_words(error);
  return std::string(command_texts::kPortNotOpened) + trouble_words(error);
}

std::string port_error_words(const PanelLink& link) {
  const std::optional<PortError> error = link.port_error();
  // A link with no error gives an empty string, which callers can test for.
  return error ? port_error_words(*error) : std::string();
}

std::string refusal_words(const PortError& error) {
  switch (error.problem) {
    case PortProblem::NoSuchDevice:
      return std::string(command_texts::kProbeNoSuchDevice);
    case PortProblem::PermissionDenied:
      return std::string(command_texts::kProbePermissionDenied);
    case PortProblem::UnusableLineSettings:
      return in_capitals(command_texts::unusable_line_settings(error.line_settings));
    case PortProblem::InUse:
    case PortProblem::OpenInAnotherProgram:
    case PortProblem::OtherOpenFailure:
    case PortProblem::FailedWhileOpen:
      // These reasons put the system's own text in capitals, unlike port_error_words, which keeps
      // its letters.
      return in_capitals(error.system_text);
  }
  return {};
}

std::string probe_words(const PortProbe& probe) {
  switch (probe.result) {
    case ProbeResult::Panel:
      return std::string(command_texts::kProbePanelAnswers);
    case ProbeResult::OtherModel:
      // An OtherModel probe that carries no model number shows 0.
      return command_texts::probe_other_model(probe.model.value_or(0));
    case ProbeResult::NoAnswer:
      // A port error turns the plain no-answer text into probe_no_answer, with the port-stopped
      // reason.
      if (!probe.port_error) return std::string(command_texts::kProbeNoAnswer);
      return command_texts::probe_no_answer(std::string(command_texts::kProbePortStopped));
    case ProbeResult::InUse:
      // The holder is named only when the probe has a port error that carries one; otherwise the
      // plain in-use text is used.
      if (!probe.port_error || !probe.port_error->holder) {
        return std::string(command_texts::kProbeInUse);
      }
      return command_texts::probe_open_elsewhere(holder_words(*probe.port_error->holder));
    case ProbeResult::NotOpened:
      // NotOpened without a port error passes an empty reason.
      return command_texts::probe_not_opened(probe.port_error ? refusal_words(*probe.port_error)
                                                              : std::string());
  }
  return {};
}

std::string stored_port_flaw_words(StoredPortFlaw flaw) {
  switch (flaw) {
    case StoredPortFlaw::Empty:
      return std::string(command_texts::kRememberedPortEmpty);
    case StoredPortFlaw::HoldsNul:
      return std::string(command_texts::kRememberedPortHoldsNul);
    case StoredPortFlaw::HoldsControl:
      return std::string(command_texts::kRememberedPortHoldsControl);
    case StoredPortFlaw::NotAbsolute:
      return std::string(command_texts::kRememberedPortNotAbsolute);
  }
  return {};
}

}  // namespace kvt
