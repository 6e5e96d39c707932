#include "cli/unplug_watch.h"

namespace kvt::cli {

void UnplugWatch::frame(FrameDirection direction, std::string_view bytes) {
  if (direction == FrameDirection::Received) {
    heard_ = heard_ || !bytes.empty();
  } else if (!probe_began_) {
    probe_began_ = ticks_;
  }
}

bool UnplugWatch::unplugged_after(const PortProbe& probe) {
  const int began = probe_began_.value_or(ticks_);
  const bool heard = heard_;
  probe_began_.reset();
  heard_ = false;
  switch (probe.result) {
    case ProbeResult::NotOpened:
      return true;
    case ProbeResult::NoAnswer:
      // A reply cut up or out of turn (a panel catching up after a pause) is still a panel.
      if (heard) break;
      if (!silent_since_) silent_since_ = began;
      return ticks_ - *silent_since_ >= kSilentTicks;
    case ProbeResult::Panel:
    case ProbeResult::OtherModel:
    case ProbeResult::InUse:
      break;
  }
  silent_since_.reset();
  return false;
}

}  // namespace kvt::cli
