/*
 * Decides each stop signal from what is under way and from the signals already seen, and keeps the
 * first signal for the exit status.
 */
#include "commands/stop_policy.h"

namespace kvt {

StopAction StopPolicy::signal_caught(int signal_number, StopMoment now) {
  if (first_signal_ == 0) first_signal_ = signal_number;
  if (stopping_ || now == StopMoment::Ended) return StopAction::Nothing;
  if (now == StopMoment::Writing && !finishing_write_) {
    finishing_write_ = true;
    return StopAction::FinishWrite;
  }
  stopping_ = true;
  // If the first signal came during Writing and returned FinishWrite, the next one not at Ended
  // returns StopWrite, and any later one returns Nothing.
  if (finishing_write_) return StopAction::StopWrite;
  return now == StopMoment::BeforeFirstFrame ? StopAction::StopUnchanged : StopAction::StopNow;
}

std::optional<int> StopPolicy::exit_status() const {
  if (first_signal_ == 0) return std::nullopt;
  // For example, SIGINT (2) gives 130.
  return 128 + first_signal_;
}

}  // namespace kvt
