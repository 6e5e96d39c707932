/*
 * Joins caught stop signals to the panel link. StopHandling asks now() where the command stands:
 * ended, writing once a write frame went out, or before the first frame. It then calls act with
 * the chosen action, which shuts the link down or reports. command_ended must be called when the
 * command finishes, so that later signals meet Ended.
 */
#include "cli/interruption.h"

#include <string>

#include "cli/cli_texts.h"
#include "cli/console.h"

namespace kvt::cli {

Interruption::Interruption(PanelLink& link, Console& console)
    : stops_(signals_, [this] { return now(); }), link_(link), console_(console) {
  connect(&stops_, &StopHandling::act, this, &Interruption::act);
}

void Interruption::command_ended(CommandEnd end) {
  command_ended_ = true;
  // The addresses a write frame went out for may hold new bytes.
  if (const auto last = link_.last_write_sent(); end == CommandEnd::Cancelled && last) {
    console_.report(cli_texts::write_stopped(*last));
  }
}

std::optional<int> Interruption::exit_status() { return stops_.exit_status(); }

StopMoment Interruption::now() const {
  if (command_ended_) return StopMoment::Ended;
  return link_.last_write_sent() ? StopMoment::Writing : StopMoment::BeforeFirstFrame;
}

void Interruption::act(StopAction action) {
  switch (action) {
    case StopAction::StopUnchanged:
      link_.request_shutdown();
      stopped_unchanged_ = true;
      console_.report(std::string(cli_texts::kStoppedPanelUnchanged));
      return;
    case StopAction::FinishWrite:
      console_.report(cli_texts::finishing_write());
      return;
    case StopAction::StopWrite:
    // Both only shut the link down, so the command still ends through its own path.
    case StopAction::StopNow:
      link_.request_shutdown();
      return;
    case StopAction::Nothing:
      return;
  }
}

}  // namespace kvt::cli

#include "moc_interruption.cpp"
