#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "commands/stop_policy.h"

namespace kvt {

class StopSignals;

// Puts the stop policy between caught stop signals and the front end: for each signal `caught`
// takes in while this lives, asks `now` what is under way and emits what the policy makes of it.
class StopHandling : public QObject {
  Q_OBJECT

 public:
  StopHandling(StopSignals& caught, std::function<StopMoment()> now, QObject* parent = nullptr);

  // The exit status the signals caught so far call for. Signals the event loop has not seen yet
  // are taken in first, and acted on as they come.
  std::optional<int> exit_status();

 signals:
  // `exit_status` is the one the first signal caught calls for.
  void act(StopAction action, int exit_status);

 private:
  StopSignals& signals_;
  std::function<StopMoment()> now_;
  StopPolicy policy_;
};

}  // namespace kvt
