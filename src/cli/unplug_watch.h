#pragma once

#include <optional>
#include <string_view>

#include "link/panel_probe.h"
#include "link/watched_port.h"

namespace kvt::cli {

// Decides, probe by probe, when the panel just written has left the bench, so that no second
// file goes into it. A loose connector or a busy panel may fall silent for a moment and answer
// again: silence alone is an unplug only once nothing has come back from the port for two
// seconds in a row, counted in the link's ticks from the start of the first probe that went
// unanswered. A port that can no longer be opened (an adapter pulled out) has lost its panel at
// once. Any byte from the panel, whatever it says, shows it is still there, and a port another
// program holds cannot be listened to: either starts the count again.
//
// It is told what the link does (its ticks, the bytes going out and coming in) and what each
// probe said; it keeps no clock of its own, so the ticks may come from a test as well as from
// Timer1.
class UnplugWatch {
 public:
  // Two seconds of the link's 100 ms tick.
  static constexpr int kSilentTicks = 20;

  void tick() { ++ticks_; }
  // A frame went out or a reply came in on the probing link.
  void frame(FrameDirection direction, std::string_view bytes);
  // The probe under way ended with `probe`: true once the panel counts as unplugged.
  bool unplugged_after(const PortProbe& probe);

 private:
  int ticks_ = 0;
  // When the probe under way sent its first frame, if it has.
  std::optional<int> probe_began_;
  bool heard_ = false;
  // When the run of unanswered probes began, while there is one.
  std::optional<int> silent_since_;
};

}  // namespace kvt::cli
