// What a stop signal means, wherever it comes: the one policy the window and every command use.

#include "commands/stop_policy.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kvt::StopAction;
using kvt::StopMoment;
using kvt::StopPolicy;

// One caught signal and the moment it arrived in; a case feeds these to signal_caught in order.
struct SignalAt {
  int signal_number;
  StopMoment now;
};

// One row of the table, and gtest names the test after `name`, so names must differ and hold only
// letters, digits and underscores.
struct PolicyCase {
  std::string name;
  std::vector<SignalAt> caught;
  std::vector<StopAction> actions;  // one for each signal, in order
  // nullopt when no signal was caught; otherwise the table expects 128 plus the first signal's
  // number, e.g. SIGINT 2 gives 130, SIGHUP 1 gives 129 and SIGTERM 15 gives 143, whatever comes
  // after.
  std::optional<int> exit_status;
};

// Lets gtest show a failing case by its name instead of the struct's raw bytes.
void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }

class StopPolicyTable : public ::testing::TestWithParam<PolicyCase> {};

// One policy per case takes every signal of that case, so each action can depend on those before
// it; the exit status is read only after all of them.
TEST_P(StopPolicyTable, SaysWhatEachSignalMeans) {
  const PolicyCase& c = GetParam();
  StopPolicy policy;
  std::vector<StopAction> actions;
  for (const SignalAt& one : c.caught) {
    actions.push_back(policy.signal_caught(one.signal_number, one.now));
  }
  // The whole vector is compared, so an extra or missing action fails as well as a wrong one.
  EXPECT_EQ(actions, c.actions);
  EXPECT_EQ(policy.exit_status(), c.exit_status);
}

constexpr StopMoment kWaiting = StopMoment::Waiting;
constexpr StopMoment kBefore = StopMoment::BeforeFirstFrame;
constexpr StopMoment kWriting = StopMoment::Writing;
constexpr StopMoment kEnded = StopMoment::Ended;

// Per the rows, a first signal gives StopUnchanged before the first frame, FinishWrite during a
// write, StopNow while waiting and Nothing after the end; a second signal during the write the
// first let finish gives StopWrite, and every other repeat gives Nothing.
INSTANTIATE_TEST_SUITE_P(
    Moments, StopPolicyTable,
    ::testing::Values(
        PolicyCase{"NoSignal", {}, {}, std::nullopt},
        PolicyCase{"BeforeFirstFrame", {{SIGINT, kBefore}}, {StopAction::StopUnchanged}, 130},
        PolicyCase{"BeforeFirstFrameTwice",
                   {{SIGINT, kBefore}, {SIGTERM, kBefore}},
                   {StopAction::StopUnchanged, StopAction::Nothing},
                   130},
        PolicyCase{"DuringAWrite", {{SIGTERM, kWriting}}, {StopAction::FinishWrite}, 143},
        PolicyCase{"DuringAWriteTwice",
                   {{SIGTERM, kWriting}, {SIGINT, kWriting}},
                   {StopAction::FinishWrite, StopAction::StopWrite},
                   143},
        PolicyCase{"DuringAWriteThrice",
                   {{SIGINT, kWriting}, {SIGINT, kWriting}, {SIGHUP, kWriting}},
                   {StopAction::FinishWrite, StopAction::StopWrite, StopAction::Nothing},
                   130},
        PolicyCase{"DuringAWriteThenAfterItsEnd",
                   {{SIGHUP, kWriting}, {SIGINT, kEnded}},
                   {StopAction::FinishWrite, StopAction::Nothing},
                   129},
        PolicyCase{"WhileWaiting", {{SIGHUP, kWaiting}}, {StopAction::StopNow}, 129},
        PolicyCase{"WhileWaitingTwice",
                   {{SIGHUP, kWaiting}, {SIGINT, kWaiting}},
                   {StopAction::StopNow, StopAction::Nothing},
                   129},
        // A write that starts after a stop was ordered is no reason to let anything finish.
        PolicyCase{"StoppedThenWriting",
                   {{SIGINT, kBefore}, {SIGINT, kWriting}},
                   {StopAction::StopUnchanged, StopAction::Nothing},
                   130},
        PolicyCase{"AfterTheEnd", {{SIGTERM, kEnded}}, {StopAction::Nothing}, 143},
        PolicyCase{"AfterTheEndTwice",
                   {{SIGTERM, kEnded}, {SIGINT, kEnded}},
                   {StopAction::Nothing, StopAction::Nothing},
                   143}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

}  // namespace
