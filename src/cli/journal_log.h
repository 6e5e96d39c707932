#pragma once

#include <functional>

#include "commands/journal_reading.h"

namespace kvt::cli {

// A reading of the journal that hands its entries to `take` and says on standard error, as it
// meets them, what it leaves out: a file of the journal that could not be read, lines that are
// no entry (each kind named, a run of them in one note). `stopped` is asked as it goes.
JournalReading told_reading(JournalReader take, std::function<bool()> stopped);

}  // namespace kvt::cli
