/*
 * Joins StopSignals to StopPolicy: each caught signal is judged against the moment now_ reports,
 * and act carries the result.
 */
#include "commands/stop_handling.h"

#include <utility>

#include "commands/stop_signals.h"

namespace kvt {

StopHandling::StopHandling(StopSignals& caught, std::function<StopMoment()> now, QObject* parent)
    : QObject(parent), signals_(caught), now_(std::move(now)) {
  connect(&signals_, &StopSignals::caught, this, [this](int signal_number) {
    const StopAction action = policy_.signal_caught(signal_number, now_());
    emit act(action, *policy_.exit_status());
  });
}

std::optional<int> StopHandling::exit_status() {
  // Draining the pipe runs the connected lambda for each waiting signal, so the policy is up to
  // date before it is asked.
  signals_.first_signal();
  return policy_.exit_status();
}

}  // namespace kvt

#include "moc_stop_handling.cpp"
