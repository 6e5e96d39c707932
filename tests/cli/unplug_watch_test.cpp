// When the bench takes the panel just written for unplugged: probe after probe as the wait
// makes them, half a second apart, with the ticks given here instead of by a clock.

#include "cli/unplug_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

using kvt::FrameDirection;
using kvt::PortProbe;
using kvt::ProbeResult;
using kvt::cli::UnplugWatch;

// The ticks the wait lets pass between two probes.
constexpr int kTicksBetweenWaitProbes = 5;

// One probe as the link makes it: what it ended with, the ticks it took, whether a frame went
// out and whether any byte came back.
struct WaitProbe {
  ProbeResult result;
  int ticks;
  bool sends;
  bool heard;
};

// Six wake-up frames, each left unanswered for a tick.
constexpr WaitProbe kUnansweredProbe{ProbeResult::NoAnswer, 6, true, false};
constexpr WaitProbe kAnsweredProbe{ProbeResult::Panel, 1, true, true};
// Replies out of turn, as from a panel catching up after a pause: no model byte, yet bytes.
constexpr WaitProbe kGarbledProbe{ProbeResult::NoAnswer, 2, true, true};
constexpr WaitProbe kOtherModelProbe{ProbeResult::OtherModel, 1, true, true};
constexpr WaitProbe kPortGoneProbe{ProbeResult::NotOpened, 0, false, false};
constexpr WaitProbe kInUseProbe{ProbeResult::InUse, 0, false, false};

WaitProbe unanswered_for(int ticks) { return {ProbeResult::NoAnswer, ticks, true, false}; }

// The probe (from 0) after which the panel counted as unplugged, if any did.
std::optional<std::size_t> probe_unplugged_after(const std::vector<WaitProbe>& probes) {
  UnplugWatch watch;
  for (std::size_t index = 0; index < probes.size(); ++index) {
    if (index > 0) {
      for (int tick = 0; tick < kTicksBetweenWaitProbes; ++tick) watch.tick();
    }
    const WaitProbe& probe = probes[index];
    if (probe.sends) watch.frame(FrameDirection::Sent, "A");
    for (int tick = 0; tick < probe.ticks; ++tick) watch.tick();
    if (probe.heard) watch.frame(FrameDirection::Received, "D000D");
    PortProbe said;
    said.result = probe.result;
    if (watch.unplugged_after(said)) return index;
  }
  return std::nullopt;
}

struct UnplugCase {
  const char* name;
  std::vector<WaitProbe> probes;
  std::optional<std::size_t> unplugged_after;
};

void PrintTo(const UnplugCase& c, std::ostream* out) { *out << c.name; }

class UnplugWatchRule : public ::testing::TestWithParam<UnplugCase> {};

TEST_P(UnplugWatchRule, TakesThePanelForUnpluggedOnlyWhenItHasLeft) {
  EXPECT_EQ(probe_unplugged_after(GetParam().probes), GetParam().unplugged_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnplugWatchRule,
    ::testing::Values(
        // Unanswered from tick 0 to 6, 11 to 17 and 22 to 28: two seconds are over only with
        // the third.
        UnplugCase{"SilentForTwoSecondsOfProbes",
                   {kUnansweredProbe, kUnansweredProbe, kUnansweredProbe, kUnansweredProbe},
                   2},
        // Silent from tick 0 to 19 at the end of the third probe, to 27 at the end of the
        // fourth.
        UnplugCase{"NineteenTicksAreNotEnough",
                   {unanswered_for(3), unanswered_for(3), unanswered_for(3), unanswered_for(3)},
                   3},
        // The silence is counted from the first probe left unanswered, not from the last
        // answer: the panel may have answered up to the moment that probe began.
        UnplugCase{"SilenceBeginsWithTheFirstUnansweredProbe",
                   {kAnsweredProbe, kUnansweredProbe, kUnansweredProbe, kUnansweredProbe,
                    kUnansweredProbe},
                   3},
        UnplugCase{"AnAnswerStartsTheCountAgain",
                   {kUnansweredProbe, kUnansweredProbe, kAnsweredProbe, kUnansweredProbe,
                    kUnansweredProbe, kUnansweredProbe},
                   5},
        UnplugCase{"AnyByteBackStartsTheCountAgain",
                   {kUnansweredProbe, kUnansweredProbe, kGarbledProbe, kUnansweredProbe,
                    kUnansweredProbe, kUnansweredProbe},
                   5},
        UnplugCase{"APortThatWillNotOpenHasLostItsPanel", {kAnsweredProbe, kPortGoneProbe}, 1},
        UnplugCase{"AnotherProgramOnThePortStartsTheCountAgain",
                   {kUnansweredProbe, kUnansweredProbe, kInUseProbe, kUnansweredProbe,
                    kUnansweredProbe, kUnansweredProbe},
                   5},
        UnplugCase{"APanelThatKeepsAnsweringStays",
                   {kAnsweredProbe, kUnansweredProbe, kAnsweredProbe, kUnansweredProbe,
                    kAnsweredProbe, kUnansweredProbe, kAnsweredProbe},
                   std::nullopt},
        UnplugCase{"AnotherModelAnsweringIsNoSilence",
                   {kOtherModelProbe, kOtherModelProbe, kOtherModelProbe, kOtherModelProbe,
                    kOtherModelProbe},
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
