#pragma once

#include <optional>

namespace kvt {

// What is under way when a stop signal (SIGINT, SIGTERM, SIGHUP) comes.
enum class StopMoment {
  // Nothing that changes the panel: a wait for the next panel, a report, log, the window idle.
  Waiting,
  // A command that has sent no write frame: a read, a verify, a write's backup read.
  BeforeFirstFrame,
  // A write that has sent its first write frame: the panel may already hold new bytes.
  Writing,
  // The command has ended; only how the program ends is left to decide.
  Ended,
};

// What the front end is to do about the signal just caught.
enum class StopAction {
  StopNow,        // stop at once
  StopUnchanged,  // stop at once, and say so: the panel is as it was, whatever the last step did
  FinishWrite,    // let the write run to its end, and say that it is being finished
  StopWrite,      // stop the write being finished at once; its end says what the panel holds
  Nothing,        // a stop is under way already, or the command has ended
};

// The one meaning of stop signals for the window and every command line command. A write is let
// finish because a panel left half-written holds a mix of two configurations; a second signal
// still stops it, for a technician who cannot wait the 1.6 s a whole write takes. Anything else
// stops at once. However it goes, the program ends as the first signal asks.
class StopPolicy {
 public:
  StopAction signal_caught(int signal_number, StopMoment now);
  // 128 + the number of the first signal caught, as shells expect; nothing when none came.
  std::optional<int> exit_status() const;

 private:
  int first_signal_ = 0;
  bool finishing_write_ = false;
  bool stopping_ = false;
};

}  // namespace kvt
