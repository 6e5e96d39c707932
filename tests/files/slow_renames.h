#pragma once

#include <atomic>

namespace kvt::testing {

// Every rename the program makes waits this many milliseconds before it is made, as on a slow
// or network disk (0: none). The program's rename is linked to a wrapper of the tests' own.
extern std::atomic<int> rename_delay_ms;

}  // namespace kvt::testing
