#pragma once

#include <QObject>
#include <optional>

#include "commands/panel_commands.h"
#include "commands/stop_handling.h"
#include "commands/stop_signals.h"
#include "link/panel_link.h"

namespace kvt::cli {

class Console;

// How a panel command on the command line answers SIGINT, SIGTERM and SIGHUP, caught for as
// long as the object lives, as the stop policy has them: a command that has sent no write frame
// stops at once and says the panel is unchanged; a write under way says it is being finished,
// and a second signal stops it, naming the addresses it reached. Either way the command ends
// through its own path, so the port is closed as after any command.
class Interruption : public QObject {
  Q_OBJECT

 public:
  Interruption(PanelLink& link, Console& console);

  // Once the panel command has ended with `end`: says what a stopped write left in the panel.
  // Signals from now on only set the exit status.
  void command_ended(CommandEnd end);
  // 128 + the number of the first signal caught, or nothing when none came.
  std::optional<int> exit_status();
  // The command was stopped before it changed the panel, and has said so: that is its outcome,
  // even when its last step had already succeeded.
  bool stopped_unchanged() const { return stopped_unchanged_; }

 private:
  StopMoment now() const;
  void act(StopAction action);

  StopSignals signals_;
  StopHandling stops_;
  PanelLink& link_;
  Console& console_;
  bool command_ended_ = false;
  bool stopped_unchanged_ = false;
};

}  // namespace kvt::cli
