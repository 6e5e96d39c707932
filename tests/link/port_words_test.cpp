// The words for every fact the link gives about a port, in one place: each trouble a port can
// have, each result a probe can find and each flaw of a remembered port, to exactly what the
// user reads.

#include "commands/port_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "commands/port_memory.h"
#include "link/panel_probe.h"
#include "link/port_error.h"

namespace {

using kvt::PortError;
using kvt::PortProblem;
using kvt::ProbeResult;

// The device every case names; each expected sentence below has this path written into it, so
// changing it means changing every expected string.
constexpr const char* kWordedDevice = "/dev/ttyUSB3";

// Builds an error for the fixed device with the given problem and the system's text, which stays
// empty for problems whose expected words never quote it.
PortError trouble(PortProblem problem, const char* system_text = "") {
  return {problem, kWordedDevice, system_text};
}
// A permission failure carrying the owning group's name. An empty name is the case with no known
// group, where the words ask for read and write rights instead of naming a group.
PortError denied_by_group(const char* group) {
  PortError error = trouble(PortProblem::PermissionDenied, "Permission denied");
  error.device_group = group;
  return error;
}
// A failure with the program found holding the port. A nullopt holder means no program was
// identified, and the words then drop the name and PID.
PortError held_by(const std::optional<kvt::PortHolder>& holder) {
  PortError error = trouble(PortProblem::OpenInAnotherProgram);
  error.holder = holder;
  return error;
}
// A failure carrying the requested settings text, which the words quote back in double quotes,
// e.g. "9600,Q,8,1".
PortError asking_for(const char* line_settings) {
  PortError error = trouble(PortProblem::UnusableLineSettings);
  error.line_settings = line_settings;
  return error;
}

// Shown as "ModemManager (PID 812)" in both the trouble words and the probe words, so one holder
// serves both tests.
const kvt::PortHolder kModemManager{"ModemManager", 812};

// Each case compares the whole sentence, so any change to the wording, capitals or punctuation of
// port_error_words fails here.
TEST(PortWords, EachTroubleOfAPortIsSaidInItsOwnWords) {
  struct Case {
    const char* name;
    PortError error;
    const char* words;
  };
  const Case cases[] = {
      {"NoSuchDevice", trouble(PortProblem::NoSuchDevice, "No such file or directory"),
       "SERIAL PORT COULD NOT BE OPENED: THERE IS NO SERIAL DEVICE /dev/ttyUSB3. CONNECT THE "
       "SWITCH PANEL CABLE, OR CHOOSE THE PORT OF YOUR SERIAL ADAPTER (FOR EXAMPLE /dev/ttyUSB0)."},
      // The group that owns the device keeps its letters; without one, no group is made up.
      {"PermissionDeniedWithGroup", denied_by_group("dialout"),
       "SERIAL PORT COULD NOT BE OPENED: YOU ARE NOT ALLOWED TO USE /dev/ttyUSB3. ASK YOUR "
       "ADMINISTRATOR TO ADD YOU TO THE dialout GROUP, THEN LOG OUT AND IN AGAIN."},
      {"PermissionDeniedWithoutGroup", denied_by_group(""),
       "SERIAL PORT COULD NOT BE OPENED: YOU ARE NOT ALLOWED TO USE /dev/ttyUSB3. ASK YOUR "
       "ADMINISTRATOR TO LET YOU READ AND WRITE IT, THEN LOG OUT AND IN AGAIN."},
      {"InUse", trouble(PortProblem::InUse, "Resource temporarily unavailable"),
       "SERIAL PORT COULD NOT BE OPENED: /dev/ttyUSB3 IS IN USE BY ANOTHER PROGRAM. CLOSE THAT "
       "PROGRAM AND TRY AGAIN."},
      // The port did open before the other program was found: no "could not be opened".
      {"OpenInAnotherProgram", held_by(kModemManager),
       "/dev/ttyUSB3 IS OPEN IN ANOTHER PROGRAM: ModemManager (PID 812). CLOSE THAT PROGRAM AND "
       "TRY AGAIN."},
      {"OpenInAnUnknownProgram", held_by(std::nullopt),
       "/dev/ttyUSB3 IS IN USE BY ANOTHER PROGRAM. CLOSE THAT PROGRAM AND TRY AGAIN."},
      {"UnusableLineSettings", asking_for("9600,Q,8,1"),
       "SERIAL PORT COULD NOT BE OPENED: /dev/ttyUSB3 REFUSED TO OPEN (unusable line settings "
       "\"9600,Q,8,1\")."},
      // The system's own words keep their letters.
      {"OtherOpenFailure", trouble(PortProblem::OtherOpenFailure, "Inappropriate ioctl for device"),
       "SERIAL PORT COULD NOT BE OPENED: /dev/ttyUSB3 REFUSED TO OPEN (Inappropriate ioctl for "
       "device)."},
      {"FailedWhileOpen", trouble(PortProblem::FailedWhileOpen, "hang-up"),
       "THE SERIAL PORT /dev/ttyUSB3 STOPPED WORKING. CHECK THAT THE CABLE AND ADAPTER ARE "
       "PLUGGED IN, THEN TRY AGAIN."},
  };
  for (const Case& c : cases) {
    // Names the failing case, since a long expected sentence alone does not show which problem it
    // belongs to.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kvt::port_error_words(c.error), c.words);
  }
}

// Checks the short line for a probe and whether only_silence counts it as silence. The same result
// can be worded differently by the port error attached to it, as plain NoAnswer and NoAnswer with
// a stopped port show.
TEST(PortWords, EachProbeResultIsSaidInItsOwnWords) {
  struct Case {
    const char* name;
    ProbeResult result;
    std::optional<int> model;
    std::optional<PortError> port_error;
    const char* words;
    bool only_silence;  // what `write --each` passes over while it waits
  };
  // Only plain NoAnswer with no port error counts as silence; a NoAnswer that came with a failed
  // port is reported, not passed over.
  const Case cases[] = {
      {"Panel", ProbeResult::Panel, 69, std::nullopt, "SWITCH PANEL ANSWERS", false},
      {"OtherModel", ProbeResult::OtherModel, 68, std::nullopt,
       "ANOTHER MODEL ANSWERS (MODEL BYTE 68)", false},
      {"NoAnswer", ProbeResult::NoAnswer, std::nullopt, std::nullopt, "NO ANSWER", true},
      {"PortStopped", ProbeResult::NoAnswer, std::nullopt,
       trouble(PortProblem::FailedWhileOpen, "hang-up"), "NO ANSWER (THE PORT STOPPED WORKING)",
       false},
      {"Locked", ProbeResult::InUse, std::nullopt,
       trouble(PortProblem::InUse, "Resource temporarily unavailable"), "IN USE BY ANOTHER PROGRAM",
       false},
      {"OpenInAnotherProgram", ProbeResult::InUse, std::nullopt, held_by(kModemManager),
       "OPEN IN ANOTHER PROGRAM: ModemManager (PID 812)", false},
      {"NoSuchDevice", ProbeResult::NotOpened, std::nullopt,
       trouble(PortProblem::NoSuchDevice, "No such file or directory"),
       "COULD NOT BE OPENED (NO SUCH DEVICE)", false},
      {"PermissionDenied", ProbeResult::NotOpened, std::nullopt, denied_by_group("dialout"),
       "COULD NOT BE OPENED (PERMISSION DENIED)", false},
      {"UnusableLineSettings", ProbeResult::NotOpened, std::nullopt, asking_for("9600,Q,8,1"),
       "COULD NOT BE OPENED (UNUSABLE LINE SETTINGS \"9600,Q,8,1\")", false},
      // A reason of the system's own, in capitals as every other reason in the line.
      {"OtherOpenFailure", ProbeResult::NotOpened, std::nullopt,
       trouble(PortProblem::OtherOpenFailure, "Inappropriate ioctl for device"),
       "COULD NOT BE OPENED (INAPPROPRIATE IOCTL FOR DEVICE)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh probe for each case, so no model or port error is left over from the case before;
    // every field the words read is set below.
    kvt::PortProbe probe;
    probe.device = kWordedDevice;
    probe.result = c.result;
    probe.model = c.model;
    probe.port_error = c.port_error;
    // The model byte appears only where the result is OtherModel, e.g. 68 gives "ANOTHER MODEL
    // ANSWERS (MODEL BYTE 68)".
    EXPECT_EQ(kvt::probe_words(probe), c.words);
    EXPECT_EQ(kvt::only_silence(probe), c.only_silence);
  }
}

// These words are lowercase clauses starting with "it", unlike the capitalised port words, so they
// can follow a sentence about the remembered port.
TEST(PortWords, EachFlawOfARememberedPortIsSaidInItsOwnWords) {
  using kvt::StoredPortFlaw;
  struct Case {
    StoredPortFlaw flaw;
    const char* words;
  };
  const Case cases[] = {
      {StoredPortFlaw::Empty, "it is empty"},
      {StoredPortFlaw::HoldsNul, "it holds a NUL character"},
      {StoredPortFlaw::HoldsControl, "it holds a control character"},
      {StoredPortFlaw::NotAbsolute, "it is not an absolute path"},
  };
  for (const Case& c : cases) {
    // A flaw with no case here has no expected words and is not checked by this test.
    EXPECT_EQ(kvt::stored_port_flaw_words(c.flaw), c.words);
  }
}

}  // namespace
