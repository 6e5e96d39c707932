// The commands as a script runs them: exit status, standard output and error, and what
// reached the simulated panel.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

#include "file_bytes.h"
#include "kvt_process.h"
#include "link/frames.h"
#include "recording_dialogs.h"
#include "sim_harness.h"
#include "window/form1.h"
#include "worked_example.h"
#include "worked_panel.h"

namespace {

using kvt::sim::PanelMemory;
using kvt::sim::PanelSimulator;
using kvt::testing::run_kvt;
using kvt::testing::run_kvt_bytes;

using kvt::testing::kWorkedCodes;
using kvt::testing::panel_holding;

// A frame whose hex text begins with 53 is counted as a write; the tests use it to assert that
// read, verify and failed commands never send one to the panel.
bool has_write_frame(const std::vector<std::string>& frames) {
  return std::any_of(frames.begin(), frames.end(),
                     [](const std::string& f) { return f.starts_with("53"); });
}

// Base of most tests here: each test gets its own QTemporaryDir, removed with the fixture, so the
// files and saved output of one test never meet another's.
class CommandLine : public ::testing::Test {
 protected:
  // Binary mode keeps a record's CR LF exactly as given; an existing file of that name is
  // overwritten, and the full path is returned ready for the command line.
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // lobby.kvc holds the worked example line, the file most commands in these tests are given.
  std::string worked_example_file() { return file("lobby.kvc", kvt::testing::kWorkedExampleLine); }

  // Created in the fixture's constructor; derived fixtures such as Latin1Name build their paths on
  // it, which works because base members are constructed before the derived ones.
  QTemporaryDir dir;
};

// Given the same file, the command line and the window must produce the same frames; each side
// gets its own simulator so that the two recordings can be compared whole.
TEST_F(CommandLine, WriteSendsWhatTheWindowSends) {
  const std::string path = worked_example_file();
  PanelSimulator by_command;
  // The command gets its port explicitly; its success line is looked for on standard error, and
  // the simulated memory must then begin with the worked codes.
  const auto result = run_kvt({"write", "--port", QString::fromStdString(by_command.device()),
                               QString::fromStdString(path)});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.err.find("SWITCH PANEL HAS BEEN PROGRAMMED"), std::string::npos);
  const PanelMemory memory = by_command.memory();
  EXPECT_TRUE(std::equal(kWorkedCodes.begin(), kWorkedCodes.end(), memory.begin()));

  // The window takes its port from KVT_SERIAL_PORT here, set only while the form works and unset
  // afterwards, so later tests in this process do not inherit it.
  PanelSimulator by_window;
  ::setenv("KVT_SERIAL_PORT", by_window.device().c_str(), 1);
  // The form takes ownership of the dialogs through the unique_ptr; the raw pointer is only a
  // handle and must not be deleted here.
  auto* dialogs = new kvt::testing::RecordingDialogs;
  Form1 form{std::unique_ptr<kvt::Dialogs>(dialogs)};
  form.load();
  form.open_file(path);
  // The write is started as a user starts it, by clicking the button named WRITE_CONFIG; findChild
  // returns null when no child has that name, so the name must stay in step with the form.
  form.findChild<QAbstractButton*>("WRITE_CONFIG")->click();
  ::unsetenv("KVT_SERIAL_PORT");
  // Equal lists mean the same frames in the same order from both sides.
  EXPECT_EQ(by_command.frames(), by_window.frames());
}

// A read saved with -o must give exactly the bytes expected below, the worked codes with the name
// LOBBY 2 given on the command line.
TEST_F(CommandLine, ReadSavesAsTheWindowSavesAfterARead) {
  // The simulator's first argument is its option list, here none; the second is the memory it
  // answers reads from.
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const std::string saved = dir.filePath("read.kvc").toStdString();
  const auto result = run_kvt({"read", "--port", QString::fromStdString(sim.device()), "--name",
                               "LOBBY 2", "-o", QString::fromStdString(saved)});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("SW3   BL/MR"), std::string::npos) << result.out;
  // Byte for byte: ten switch codes, each after an empty designation, then 159 with nothing before
  // it, then the flag, indicator and back-light bytes after their labels, and a closing CR LF.
  EXPECT_EQ(kvt::testing::file_bytes(saved),
            "\"00-00417-MDL\",\"LOBBY 2\",\"\",12,\"\",0,\"\",159,\"\",160,\"\",160,\"\",160,"
            "\"\",160,\"\",160,\"\",160,\"\",160,159,\"feature\",1,\"ind%\",10,\"bl%\",4\r\n");
  // A read must never send a write frame.
  EXPECT_FALSE(has_write_frame(sim.frames()));
}

// For scripts: the same configuration as one JSON object, the codes as the panel holds them.
TEST_F(CommandLine, ReadPrintsJson) {
  // The panel holds the worked codes, so the printed codes can be compared with the same array.
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const auto result = run_kvt({"read", "--json", "--port", QString::fromStdString(sim.device())});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  QJsonParseError error;
  const QJsonObject shown =
      QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
  QJsonArray codes;
  // Built from the very bytes the simulator holds, so JSON that reordered, dropped or re-encoded
  // any of the 14 codes would not compare equal.
  for (const std::uint8_t code : kWorkedCodes) codes.append(code);
  EXPECT_EQ(shown["codes"].toArray(), codes);
  // Index 2 is SW3, whose code 159 is shown as BL/MR in text and JSON alike.
  EXPECT_EQ(shown["switches"].toArray()[2].toObject()["module"].toString(), "BL/MR");
}

// The configuration is shown, but a script must learn that the file it asked for is not there.
TEST_F(CommandLine, ReadWhoseSaveFailsIsRefused) {
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  // The folder missing is never created in the temporary dir, so opening the file for writing
  // fails and the message carries the system's reason in parentheses.
  const std::string saved = dir.filePath("missing/read.kvc").toStdString();
  const auto result = run_kvt({"read", "--port", QString::fromStdString(sim.device()), "--name",
                               "LOBBY 2", "-o", QString::fromStdString(saved)});
  // Status 2 although the panel answered: the status reports the failed save, while standard
  // output still carries the configuration that was read.
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_NE(result.err.find("kvt-config: CONFIGURATION FILE WAS NOT SAVED: " + saved +
                            " (No such file or directory)\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.out.find("SW3   BL/MR"), std::string::npos) << result.out;
  EXPECT_FALSE(std::filesystem::exists(saved));
}

// One verify scenario: what the simulated panel holds, the status expected, and the exact standard
// output, MATCH or one line per field that differs.
struct VerifyCase {
  const char* name;
  std::array<std::uint8_t, 14> panel;
  int exit_code;
  const char* says;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes; the other
// PrintTo overloads below do the same for their cases.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.name; }

// Parameterized over VerifyCase while keeping the CommandLine fixture's temporary folder and
// helpers.
class Verify : public CommandLine, public ::testing::WithParamInterface<VerifyCase> {};

// Every case is verified against the worked example file; besides status and output, the recorded
// frames must hold reads only, in a fixed order.
TEST_P(Verify, ComparesWithoutWriting) {
  const VerifyCase& c = GetParam();
  PanelSimulator sim({}, panel_holding(c.panel));
  const auto result = run_kvt({"verify", "--port", QString::fromStdString(sim.device()),
                               QString::fromStdString(worked_example_file())});
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  EXPECT_EQ(result.out, c.says);
  const std::vector<std::string> frames = sim.frames();
  EXPECT_FALSE(has_write_frame(frames));
  // The wake-up, the model byte, then every address a write sends, 10 included.
  std::vector<std::string> reads;
  for (int address : {63, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
    char frame[20];
    // Each address is formatted with %02X, so 63 gives 56 00 3F 30 30 56 and 10 gives 56 00 0A 30
    // 30 56; that is 17 characters, which fits the 20-byte buffer with its terminating NUL.
    std::snprintf(frame, sizeof frame, "56 00 %02X 30 30 56", address);
    reads.push_back(frame);
  }
  // Guards the begin() + 1 below, which would run past end() on an empty list.
  ASSERT_FALSE(frames.empty());
  // begin() + 1 skips the wake-up frame; verify then reads all 14 addresses in write order, 10
  // included, unlike a read, which skips 10 as VerboseReadShowsEveryFrame checks.
  EXPECT_EQ(std::vector<std::string>(frames.begin() + 1, frames.end()), reads);
}

// Traces: OneSwitchDiffers holds 4 at address 1 where the file has 0, shown A 5 against A 1;
// LastSwitchDiffers holds 0 at address 9 where the file has 160, shown A 1 against N/A; a
// back-light byte of 5 against 4 reads 70 % against 60 %, and a flag of 0 against 1 reads off
// against on. When two bytes differ but show alike, as flag 5 and 1 or intensity 8 and 10, the
// bytes follow in parentheses. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verify,
    ::testing::Values(VerifyCase{"EqualPanel", kWorkedCodes, 0, "MATCH\n"},
                      VerifyCase{"OneSwitchDiffers",
                                 {12, 4, 159, 160, 160, 160, 160, 160, 160, 160, 159, 1, 10, 4},
                                 1,
                                 "SW2: panel A 5, file A 1\n"},
                      // The last switch, next to the BL/MR code a read skips.
                      VerifyCase{"LastSwitchDiffers",
                                 {12, 0, 159, 160, 160, 160, 160, 160, 160, 0, 159, 1, 10, 4},
                                 1,
                                 "SW10: panel A 1, file N/A\n"},
                      VerifyCase{"LightingAndBackLightDiffer",
                                 {12, 0, 159, 160, 160, 160, 160, 160, 160, 160, 159, 0, 10, 5},
                                 1,
                                 "INDEPENDENT LIGHTING: panel off, file on\n"
                                 "BACK-LIGHT INTENSITY: panel 70 %, file 60 %\n"},
                      // A write that failed at address 10 left it as it was.
                      VerifyCase{"BlMrCodeNotWritten",
                                 {12, 0, 159, 160, 160, 160, 160, 160, 160, 160, 0, 1, 10, 4},
                                 1,
                                 "BL/MR CODE: panel 0, file 159\n"},
                      // Shown alike, the bytes differ: the bytes are named.
                      VerifyCase{"FlagShownAlike",
                                 {12, 0, 159, 160, 160, 160, 160, 160, 160, 160, 159, 5, 10, 4},
                                 1,
                                 "INDEPENDENT LIGHTING: panel on (5), file on (1)\n"},
                      VerifyCase{"IntensityShownAlike",
                                 {12, 0, 159, 160, 160, 160, 160, 160, 160, 160, 159, 1, 8, 4},
                                 1,
                                 "INDICATOR INTENSITY: panel 100 % (8), file 100 % (10)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- values that are not settings --------------------------------------------------------------

struct NotSettingValue {
  // A value the command must name: the number found, the field it sits in as the message names it,
  // and what is shown in its place.
  int value;
  const char* what;
  const char* shown;
};

// One holder of odd values: changes are applied over a copy of the worked codes, and named lists,
// in order, every message expected on standard error.
struct NotSettingsCase {
  const char* name;
  bool from_panel;                           // read from the panel, else show of a file
  std::vector<std::pair<int, int>> changes;  // address, value over the worked example's codes
  // Order matters: the expected lines are compared as one prefix of standard error, and in JSON as
  // one array.
  std::vector<NotSettingValue> named;
};

void PrintTo(const NotSettingsCase& c, std::ostream* out) { *out << c.name; }

// Each case is shown as text and as JSON (the tuple's bool).
class NotSettings : public CommandLine,
                    public ::testing::WithParamInterface<std::tuple<NotSettingsCase, bool>> {
 protected:
  // The worked example's record with `codes` in place of its numbers.
  static std::string record(const std::array<int, 14>& codes) {
    // With the worked codes this rebuilds exactly the line ReadSavesAsTheWindowSavesAfterARead
    // expects: codes[0] to codes[9] each follow an empty designation, codes[10] follows nothing,
    // and codes 11 to 13 follow their labels.
    std::string line = "\"00-00417-MDL\",\"LOBBY 2\"";
    for (int k = 0; k < 10; ++k) line += ",\"\"," + std::to_string(codes[k]);
    return line + "," + std::to_string(codes[10]) + ",\"feature\"," + std::to_string(codes[11]) +
           ",\"ind%\"," + std::to_string(codes[12]) + ",\"bl%\"," + std::to_string(codes[13]) +
           "\r\n";
  }
};

// Shown as before, with the same exit status, and each named once: a line on standard error
// in text and JSON alike, and in the JSON's "not_settings".
TEST_P(NotSettings, AreNamedOnceEach) {
  // c is the case, json whether --json is added to the same arguments.
  const auto& [c, json] = GetParam();
  std::array<int, 14> codes;
  std::copy(kWorkedCodes.begin(), kWorkedCodes.end(), codes.begin());
  // at() throws std::out_of_range for an address above 13, so a mistyped case fails at once
  // instead of writing past the array.
  for (auto [address, value] : c.changes) codes.at(address) = value;
  std::unique_ptr<PanelSimulator> sim;
  QStringList arguments;
  // Messages name the holder: THE SWITCH PANEL for a read, the file's path for show.
  std::string holder = "THE SWITCH PANEL";
  if (c.from_panel) {
    std::array<std::uint8_t, 14> bytes;
    // Narrowed to bytes for the simulator; every panel case below changes values to at most 160,
    // so none is cut.
    std::copy(codes.begin(), codes.end(), bytes.begin());
    sim = std::make_unique<PanelSimulator>(std::vector<std::string>{}, panel_holding(bytes));
    arguments << "read"
              << "--port" << QString::fromStdString(sim->device());
  } else {
    // odd.kvc is the worked record rebuilt with the changed codes.
    holder = file("odd.kvc", record(codes));
    arguments << "show" << QString::fromStdString(holder);
  }
  std::string lines;
  QJsonArray expected;
  for (const NotSettingValue& v : c.named) {
    // FileIntensities0And11, for example, expects the line kvt-config: PATH HOLDS 0 FOR THE
    // INDICATOR INTENSITY, WHICH IS NOT A SETTING; SHOWN AS 100 %. with the file's path as PATH.
    lines += "kvt-config: " + holder + " HOLDS " + std::to_string(v.value) + " FOR THE " + v.what +
             ", WHICH IS NOT A SETTING; SHOWN AS " + v.shown + ".\n";
    expected.append(QJsonObject{{"what", v.what}, {"value", v.value}, {"shown", v.shown}});
  }

  // QStringList(arguments) copies before appending, so arguments itself never gains --json, and
  // both branches of the conditional have the same type.
  const auto result = run_kvt(json ? QStringList(arguments) << "--json" : arguments);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The named lines must open standard error, in the order listed.
  EXPECT_EQ(result.err.substr(0, lines.size()), lines) << result.err;
  // Searching from the end of those lines finds any further NOT A SETTING message, so each value
  // is named exactly once; with no named values this covers the whole of standard error.
  EXPECT_EQ(result.err.find("NOT A SETTING", lines.size()), std::string::npos) << result.err;
  if (json) {
    const QJsonObject shown =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    // The key must be there even when nothing is named, in which case the expected array is empty;
    // otherwise each value appears as an object of what, value and shown.
    ASSERT_TRUE(shown.contains("not_settings")) << result.out;
    EXPECT_EQ(shown["not_settings"].toArray(), expected) << result.out;
  } else {
    for (const NotSettingValue& v : c.named) {
      // In text only that the shown value appears somewhere in standard output; a common text such
      // as 100 % or N/A may well match another line.
      EXPECT_NE(result.out.find(v.shown), std::string::npos) << result.out;
    }
  }
}

// File and panel disagree on flags: 2 and 5 are shown off when read from a file and on when read
// from the panel. Intensities 0, 8, 9, 11 and 160 are all shown as 100 %, and switch code 200 as
// N/A. Combine with Bool runs every case twice, as text and as JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotSettings,
    ::testing::Combine(
        ::testing::Values(NotSettingsCase{"FileWithoutAny", false, {}, {}},
                          NotSettingsCase{"PanelWithoutAny", true, {}, {}},
                          NotSettingsCase{"FileIntensities0And11",
                                          false,
                                          {{12, 0}, {13, 11}},
                                          {{0, "INDICATOR INTENSITY", "100 %"},
                                           {11, "BACK-LIGHT INTENSITY", "100 %"}}},
                          NotSettingsCase{"FileSwitchCode200AndFlag2",
                                          false,
                                          {{3, 200}, {11, 2}},
                                          {{200, "SW4 ASSIGNMENT", "N/A"},
                                           {2, "INDEPENDENT LIGHTING FLAG", "off"}}},
                          NotSettingsCase{"FileFlag5AndIntensity9",
                                          false,
                                          {{11, 5}, {13, 9}},
                                          {{5, "INDEPENDENT LIGHTING FLAG", "off"},
                                           {9, "BACK-LIGHT INTENSITY", "100 %"}}},
                          NotSettingsCase{"PanelIntensities8And160",
                                          true,
                                          {{12, 8}, {13, 160}},
                                          {{8, "INDICATOR INTENSITY", "100 %"},
                                           {160, "BACK-LIGHT INTENSITY", "100 %"}}},
                          NotSettingsCase{"PanelFlag5AndIntensity9",
                                          true,
                                          {{11, 5}, {12, 9}},
                                          {{5, "INDEPENDENT LIGHTING FLAG", "on"},
                                           {9, "INDICATOR INTENSITY", "100 %"}}},
                          NotSettingsCase{"PanelFlag2AndIntensities0",
                                          true,
                                          {{11, 2}, {12, 0}, {13, 0}},
                                          {{2, "INDEPENDENT LIGHTING FLAG", "on"},
                                           {0, "INDICATOR INTENSITY", "100 %"},
                                           {0, "BACK-LIGHT INTENSITY", "100 %"}}},
                          // The BL/MR code is never shown: whatever it holds, it is not named.
                          NotSettingsCase{"FileBlMrCode0", false, {{10, 0}}, {}}),
        ::testing::Bool()),
    [](const auto& info) {
      // Test names join the case and the format, such as FileBlMrCode0_json.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_json" : "_text");
    });

// A command that must stop: port_exists false sends it to a device path that does not exist,
// file_refused gives it a record of another model, and says is looked for right after the
// kvt-config: prefix.
struct FailureCase {
  const char* name;
  std::vector<std::string> simulator_options;
  const char* command;
  bool port_exists;
  bool file_refused;
  int exit_code;
  const char* says;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class Failure : public CommandLine, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, EndsWithItsStatusAndWritesNothing) {
  const FailureCase& c = GetParam();
  // Simulator options shape the panel: in the cases below --silent leads to the failed-to-respond
  // message and --model 70 to a mismatch that names model 70.
  PanelSimulator sim(c.simulator_options);
  // The simulator exists even when the port is missing, so its empty frame list can show that
  // nothing was sent.
  const std::string port = c.port_exists ? sim.device() : "/dev/kvt-no-such-port";
  // A short record naming another model, in place of the worked example.
  const std::string path =
      c.file_refused ? file("other.kvc", "\"00-00999-XYZ\",\"X\"\r\n") : worked_example_file();
  const auto result =
      run_kvt({c.command, "--port", QString::fromStdString(port), QString::fromStdString(path)});
  // A crash must count as a failure of its own, even if the status it leaves happened to match.
  EXPECT_FALSE(result.crashed);
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  EXPECT_NE(result.err.find(std::string("kvt-config: ") + c.says), std::string::npos) << result.err;
  EXPECT_FALSE(has_write_frame(sim.frames()));
  // A refused file stops the command before a single frame is sent, the wake-up included.
  if (c.file_refused) {
    EXPECT_TRUE(sim.frames().empty());
  }
}

// Status 1 goes with a panel that answered wrongly or not at all, 2 with a port or file refused
// before the exchange. Write and verify word the model mismatch differently, write saying TO the
// panel and verify FROM it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Failure,
    ::testing::Values(
        FailureCase{"SilentPanel",
                    {"--silent"},
                    "write",
                    true,
                    false,
                    1,
                    "COMMUNICATIONS FAILURE SWITCH PANEL FAILED TO RESPOND"},
        FailureCase{"OtherModel",
                    {"--model", "70"},
                    "write",
                    true,
                    false,
                    1,
                    "SWITCH PANEL/CONFIGURATION MIS-MATCH: THE SWITCH PANEL THAT YOU HAVE "
                    "ATTEMPTED TO WRITE DATA TO DOES NOT MATCH THIS CONFIGURATION PROGRAM "
                    "(MODEL 70 ANSWERED)\n"},
        FailureCase{"OtherModelVerify",
                    {"--model", "70"},
                    "verify",
                    true,
                    false,
                    1,
                    "SWITCH PANEL/CONFIGURATION MIS-MATCH: THE SWITCH PANEL THAT YOU HAVE "
                    "ATTEMPTED TO READ DATA FROM DOES NOT MATCH THIS CONFIGURATION PROGRAM "
                    "(MODEL 70 ANSWERED)\n"},
        FailureCase{"MissingPort",
                    {},
                    "write",
                    false,
                    false,
                    2,
                    "SERIAL PORT COULD NOT BE OPENED: THERE IS NO SERIAL DEVICE "
                    "/dev/kvt-no-such-port"},
        FailureCase{"RefusedFile", {}, "write", true, true, 2, "FILE/MODEL MIS-MATCH"},
        FailureCase{"RefusedFileVerify", {}, "verify", true, true, 2, "FILE/MODEL MIS-MATCH"}),
    [](const auto& info) { return std::string(info.param.name); });

// A command, and the address whose read the simulator answers without a number.
struct NoNumberCase {
  const char* name;
  const char* command;
  int address;  // the read answered without a number
};

void PrintTo(const NoNumberCase& c, std::ostream* out) { *out << c.name; }

class ReplyWithoutANumber : public CommandLine,
                            public ::testing::WithParamInterface<NoNumberCase> {};

// The number rule reads such a reply as 0; taken as a byte, a read would save an invented
// configuration, a verify report made-up differences and a write verify a 0 it never read back.
TEST_P(ReplyWithoutANumber, IsBadPanelDataAndNothingIsSaved) {
  const NoNumberCase& c = GetParam();
  // --no-number-at takes the address as a decimal string.
  PanelSimulator sim({"--no-number-at", std::to_string(c.address)}, panel_holding(kWorkedCodes));
  const QString port = QString::fromStdString(sim.device());
  const std::string saved = dir.filePath("read.kvc").toStdString();
  QStringList arguments{c.command, "--port", port};
  // A read saves with -o so that the test can prove no file appears; verify and write are given
  // the worked example file instead.
  if (std::string(c.command) == "read") {
    arguments << "--name"
              << "X"
              << "-o" << QString::fromStdString(saved);
  } else {
    arguments << QString::fromStdString(worked_example_file());
  }
  const auto result = run_kvt(arguments);
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_NE(result.err.find("kvt-config: COMMUNICATIONS FAILURE-BAD SWITCH PANEL DATA"),
            std::string::npos)
      << result.err;
  // Standard output stays empty: nothing read before the bad reply is printed.
  EXPECT_EQ(result.out, "");
  // Neither a full nor a partial read is saved, and the last frame recorded must be the read of
  // the address that got no number, so nothing at all was sent after it.
  EXPECT_FALSE(std::filesystem::exists(saved));
  // Nothing is sent after the reply without a number.
  EXPECT_EQ(sim.frames().back(), kvt::sim::hex_bytes(kvt::read_frame(c.address)));
}

// ReadAtTheModelCheck fails at address 63, before any switch is read; the other cases fail at
// address 1, during the reads or during a write's read-back.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyWithoutANumber,
    ::testing::Values(NoNumberCase{"ReadAtTheModelCheck", "read", 63},
                      NoNumberCase{"ReadAtASwitch", "read", 1},
                      NoNumberCase{"VerifyAtASwitch", "verify", 1},
                      // Address 1 is written as 0, which the rule's 0 would verify.
                      NoNumberCase{"WriteAtAReadBack", "write", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A port another program holds with flock, as picocom and pyserial do, is refused before a byte
// is sent: two programs talking to the panel at once would garble each other's frames.
TEST_F(CommandLine, APortAnotherProgramHoldsWithFlockIsRefused) {
  PanelSimulator sim;
  const QString port = QString::fromStdString(sim.device());
  QProcess holder;  // holds the lock until its standard input closes
  // --nonblock makes flock fail at once if the port is already locked; once locked it runs sh,
  // which prints held and then becomes cat, keeping the lock for as long as cat runs.
  holder.start("flock", {"--exclusive", "--nonblock", port, "sh", "-c", "echo held; exec cat"});
  // Skipped rather than failed where no flock program can be started.
  if (!holder.waitForStarted(5000)) GTEST_SKIP() << "no flock program (util-linux)";
  // Waiting for held fixes the order: the command starts only after the lock is taken, so it
  // cannot open the port first and make the test pass or fail by chance.
  ASSERT_TRUE(holder.waitForReadyRead(5000)) << holder.readAllStandardError().toStdString();

  const auto result =
      run_kvt({"write", "--port", port, QString::fromStdString(worked_example_file())});
  // Closing cat's input ends it and releases the lock; waiting lets the holder exit while the
  // simulator still exists.
  holder.closeWriteChannel();
  holder.waitForFinished(5000);
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_NE(result.err.find("kvt-config: SERIAL PORT COULD NOT BE OPENED: " + sim.device() +
                            " IS IN USE BY ANOTHER PROGRAM. CLOSE THAT PROGRAM AND TRY AGAIN."),
            std::string::npos)
      << result.err;
  // No frame at all reaches the simulator, the wake-up included.
  EXPECT_TRUE(sim.frames().empty());
}

// One settings file as the window might have left it, with what the ports command is expected to
// say of it.
struct RememberedPortCase {
  const char* name;
  std::string settings;  // the [link] section's lines, as a damaged file may hold them
  const char* says;      // the line `ports` prints about the remembered port; empty: none
};

void PrintTo(const RememberedPortCase& c, std::ostream* out) { *out << c.name; }

class RememberedPort : public CommandLine,
                       public ::testing::WithParamInterface<RememberedPortCase> {};

// A damaged settings file must not crash or hang the next command (a NUL in the port's name
// made the port layer recurse until it crashed): the remembered port is ignored and `ports`
// says why.
TEST_P(RememberedPort, ADamagedOneIsIgnoredAndPortsSaysWhy) {
  const RememberedPortCase& c = GetParam();
  // mkpath makes the subfolder the settings file lives in, since file() creates no folders.
  ASSERT_TRUE(QDir(dir.path()).mkpath("Korvelantix"));
  file("Korvelantix/kvt-config.conf", "[link]\n" + c.settings + "\n");
  QProcessEnvironment env;
  // XDG_CONFIG_HOME points the command at the temporary folder, so the settings it reads are the
  // ones written above.
  env.insert("XDG_CONFIG_HOME", dir.path());
  const auto result = run_kvt({"ports"}, env);
  EXPECT_FALSE(result.crashed);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string ignored = "The port remembered from the window is ignored: ";
  // An empty says marks the usable case: then no ignore line may appear, and the port must be
  // reported as chosen in the window.
  if (*c.says == '\0') {
    EXPECT_EQ(result.out.find(ignored), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Commands use /dev/ttyUSB7: chosen in the window.\n"),
              std::string::npos)
        << result.out;
  } else {
    // Otherwise the reason follows the fixed prefix and ends with a full stop, and the port is not
    // reported as chosen in the window.
    EXPECT_NE(result.out.find(ignored + c.says + ".\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("chosen in the window"), std::string::npos) << result.out;
  }
}

// EscapedNul writes a backslash and a 0 as two characters, which the command must still take as a
// NUL; RawNul holds the NUL byte itself, which needs the explicit length 16, since construction
// from a plain literal would stop at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RememberedPort,
    ::testing::Values(
        RememberedPortCase{"Usable", "port=/dev/ttyUSB7", ""},
        RememberedPortCase{"EscapedNul", "port=/dev/tty\\0S0", "it holds a NUL character"},
        RememberedPortCase{"RawNul", std::string("port=/dev/tty\0S0", 16),
                           "it holds a NUL character"},
        RememberedPortCase{"Escape", "port=/dev/tty\x1bS0", "it holds a control character"},
        RememberedPortCase{"Empty", "port=", "it is empty"},
        RememberedPortCase{"Relative", "port=ttyUSB0", "it is not an absolute path"}),
    [](const auto& info) { return std::string(info.param.name); });

// The port is given only through the environment, built by a lambda called in place, and the panel
// stays silent, so the failure must say where the port came from and point to kvt-config ports.
TEST_F(CommandLine, PortFailuresNameThePortAndWhereToLook) {
  PanelSimulator sim({"--silent"});
  const auto result = run_kvt({"write", QString::fromStdString(worked_example_file())}, [&] {
    QProcessEnvironment env;
    env.insert("KVT_SERIAL_PORT", QString::fromStdString(sim.device()));
    return env;
  }());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("port " + sim.device() + " (set in KVT_SERIAL_PORT)"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("kvt-config ports"), std::string::npos);
}

TEST_F(CommandLine, ShowJsonOfTheWorkedExample) {
  const auto result = run_kvt({"show", "--json", QString::fromStdString(worked_example_file())});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  QJsonParseError error;
  const QJsonObject shown =
      QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
  // Values come as the window shows them: flag 1 as true, indicator byte 10 as 100 and back-light
  // byte 4 as 60.
  EXPECT_EQ(shown["panel"].toString(), "LOBBY 2");
  EXPECT_EQ(shown["independent_lighting"].toBool(), true);
  EXPECT_EQ(shown["indicator_percent"].toInt(), 100);
  EXPECT_EQ(shown["backlight_percent"].toInt(), 60);
  const QJsonArray switches = shown["switches"].toArray();
  ASSERT_EQ(switches.size(), 10);
  // SW1's object holds module and channel apart, B and 3, and the designation from the file.
  EXPECT_EQ(
      switches[0].toObject(),
      (QJsonObject{{"switch", 1}, {"module", "B"}, {"channel", 3}, {"designation", "ENTRY"}}));
  EXPECT_EQ(switches[2].toObject()["module"].toString(), "BL/MR");
  // BL/MR has no channel, so channel is JSON null rather than a number.
  EXPECT_TRUE(switches[2].toObject()["channel"].isNull());
  // SW4 holds 160 among the worked codes and is shown as N/A.
  EXPECT_EQ(switches[3].toObject()["module"].toString(), "N/A");
  QJsonArray codes;
  for (const std::uint8_t code : kWorkedCodes) codes.append(code);
  EXPECT_EQ(shown["codes"].toArray(), codes);
}

TEST_F(CommandLine, ShowTextHasOneLinePerSwitch) {
  const auto result = run_kvt({"show", QString::fromStdString(worked_example_file())});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Text pads the fields into columns: switch, module and channel, then the designation, as in SW1
  // B 3      ENTRY.
  for (const char* line : {"SW1   B 3      ENTRY\n", "SW3   BL/MR    MASTER\n",
                           "INDEPENDENT LIGHTING  on\n", "BACK-LIGHT INTENSITY  60 %\n"}) {
    EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
  }
}

// A file whose panel name and designations hold what a terminal takes as commands: a screen
// clear and a clipboard write (OSC 52), a NUL, a line end forging a switch line, and a C1 CSI.
std::string hostile_example() {
  std::string line = kvt::testing::kWorkedExampleLine;
  // Each replace swaps the first occurrence; a text missing from the line makes find return npos,
  // and std::string::replace then throws out_of_range, failing the test.
  const auto replace = [&](const std::string& from, const std::string& to) {
    line.replace(line.find(from), from.size(), to);
  };
  // The literal is split after \x9B because a hex escape takes every hex digit that follows:
  // \x9B31 would be read as one over-long escape.
  replace("\"LOBBY 2\"",
          "\"\x9B"
          "31mLOBBY\"");
  replace("\"ENTRY\"", "\"\x1B[2J\x1B]52;c;b3duZWQ=\x07\"");
  // The explicit length 5 keeps the NUL inside the string; built from the plain literal, the
  // string would end at it.
  replace("\"STAGE\"", std::string("\"A\0B\"", 5));
  // Printed raw, the newline and the text after it would look like a second SW4 line.
  replace("\"MASTER\"", "\"X\nSW4   A 1\"");
  return line;
}

TEST_F(CommandLine, ShowEscapesControlCharactersInNames) {
  const auto result =
      run_kvt({"show", QString::fromStdString(file("hostile.kvc", hostile_example()))});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Everything up to the real SW4 line must match exactly: each control byte appears as a
  // backslash escape, \x9b, \x1b, \x07, \0 and \n, and the printable rest is kept as it was.
  EXPECT_EQ(result.out.substr(0, result.out.find("SW4   N/A")),
            "PANEL NAME            \\x9b31mLOBBY\n"
            "SW1   B 3      \\x1b[2J\\x1b]52;c;b3duZWQ=\\x07\n"
            "SW2   A 1      A\\0B\n"
            "SW3   BL/MR    X\\nSW4   A 1\n");
  // Fourteen newlines: one name line, ten switch lines and three more, so the escaped newline in
  // SW3 added none.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1 + 10 + 3) << result.out;
  EXPECT_NE(result.out.find("BACK-LIGHT INTENSITY  60 %\n"), std::string::npos) << result.out;
}

TEST_F(CommandLine, ShowJsonKeepsControlCharactersInNames) {
  const auto result =
      run_kvt({"show", "--json", QString::fromStdString(file("hostile.kvc", hostile_example()))});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  QJsonParseError error;
  const QJsonObject shown =
      QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out;
  // In JSON the names keep their control characters: the parsed strings must equal the originals
  // exactly, this one split after \x9B for the same reason as above.
  EXPECT_EQ(shown["panel"].toString(), QString::fromLatin1("\x9B"
                                                           "31mLOBBY"));
  const QJsonArray switches = shown["switches"].toArray();
  ASSERT_EQ(switches.size(), 10);
  EXPECT_EQ(switches[0].toObject()["designation"].toString(), "\x1B[2J\x1B]52;c;b3duZWQ=\x07");
  // fromLatin1 with length 3 keeps the NUL in the expected QString.
  EXPECT_EQ(switches[1].toObject()["designation"].toString(), QString::fromLatin1("A\0B", 3));
  EXPECT_EQ(switches[2].toObject()["designation"].toString(), "X\nSW4   A 1");
}

// A command given a file it cannot read whole: one that does not exist (size none), one over the 1
// MiB limit, or one cut before its line end.
struct UnreadableCase {
  const char* name;
  const char* command;
  const char* file_name;            // in the test folder
  std::optional<std::size_t> size;  // the worked example padded to this size; none: no file
  const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableFile : public CommandLine, public ::testing::WithParamInterface<UnreadableCase> {};

// A file that cannot be read whole is named with the reason and nothing reaches the panel.
TEST_P(UnreadableFile, IsNamedWithItsReasonAndNothingIsSent) {
  const UnreadableCase& c = GetParam();
  PanelSimulator sim;
  std::string path = dir.filePath(c.file_name).toStdString();
  // resize both pads and cuts: past the line's length it adds newlines, below it drops the tail,
  // so kWithoutLineEnd removes exactly the CR LF.
  if (c.size) {
    std::string bytes = kvt::testing::kWorkedExampleLine;
    bytes.resize(*c.size, '\n');
    path = file(c.file_name, bytes);
  }
  QStringList arguments{c.command};
  // show talks to no panel and takes no --port.
  if (std::string_view(c.command) != "show") {
    arguments << "--port" << QString::fromStdString(sim.device());
  }
  // operator<< appends to arguments and returns the list, so the path comes last in what is
  // passed.
  const auto result = run_kvt(arguments << QString::fromStdString(path));
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_NE(result.err.find("kvt-config: CONFIGURATION FILE COULD NOT BE READ: " + path + " (" +
                            c.reason + ")\n"),
            std::string::npos)
      << result.err;
  // No MIS-MATCH message: the file is refused as unreadable, not parsed far enough to compare its
  // model.
  EXPECT_EQ(result.err.find("MIS-MATCH"), std::string::npos) << result.err;
  EXPECT_TRUE(sim.frames().empty());
  EXPECT_EQ(result.out, "");
}

// (1 << 20) + 1 = 1048577 bytes, one byte over the limit the message names.
constexpr std::size_t kOverOneMiB = (1 << 20) + 1;
// The worked example without its CR LF.
const std::size_t kWithoutLineEnd = std::string_view(kvt::testing::kWorkedExampleLine).size() - 2;

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"WriteMissing", "write", "missing.kvc", std::nullopt,
                       "No such file or directory"},
        UnreadableCase{"VerifyMissing", "verify", "missing.kvc", std::nullopt,
                       "No such file or directory"},
        UnreadableCase{"WriteOver1MiB", "write", "large.kvc", kOverOneMiB, "LARGER THAN 1 MiB"},
        UnreadableCase{"ShowOver1MiB", "show", "large.kvc", kOverOneMiB, "LARGER THAN 1 MiB"},
        UnreadableCase{"WriteWithoutLineEnd", "write", "cut.kvc", kWithoutLineEnd,
                       "CUT SHORT: NO LINE END"},
        UnreadableCase{"ShowWithoutLineEnd", "show", "cut.kvc", kWithoutLineEnd,
                       "CUT SHORT: NO LINE END"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file name in Latin-1 is no UTF-8: the command line must pass on the bytes it was given.
class Latin1Name : public CommandLine {
 protected:
  ~Latin1Name() override { ::unlink(latin1_path.c_str()); }  // QTemporaryDir cannot remove it

  // Holds a raw E9 byte, which is not UTF-8; built on dir, which the base fixture constructs
  // first, and unlinked in the destructor before dir itself is removed.
  const std::string latin1_path = dir.path().toStdString() + "/caf\xE9.kvc";
};

TEST_F(Latin1Name, ShowOpensIt) {
  std::ofstream(latin1_path, std::ios::binary) << kvt::testing::kWorkedExampleLine;
  // Arguments given as std::string bytes rather than QString, so the E9 byte in the path is passed
  // on as it is.
  const auto result = run_kvt_bytes({"show", latin1_path});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("PANEL NAME            LOBBY 2\n"), std::string::npos) << result.out;
}

TEST_F(Latin1Name, ReadSavesUnderIt) {
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const auto result =
      run_kvt_bytes({"read", "--port", sim.device(), "--name", "LOBBY 2", "-o", latin1_path});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Only the record's start is checked: a file exists under the Latin-1 name and holds the model
  // and the name given.
  EXPECT_NE(kvt::testing::file_bytes(latin1_path).find("\"00-00417-MDL\",\"LOBBY 2\","),
            std::string::npos);
}

// A name typed on a Latin-1 terminal arrives as a byte that is no UTF-8: refused, not saved as
// '?', and the panel is not asked.
TEST_F(CommandLine, ReadRefusesANameThatIsNotUtf8) {
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const std::string saved = dir.filePath("read.kvc").toStdString();
  // \xC9 on its own is not valid UTF-8; the message must show it escaped as \xc9.
  const auto result =
      run_kvt_bytes({"read", "--port", sim.device(), "--name", "CAF\xC9", "-o", saved});
  EXPECT_EQ(result.exit_code, 2) << result.err;
  // The whole of standard error is fixed: the refusal and the pointer to --help, nothing else.
  EXPECT_EQ(result.err,
            "kvt-config: --name: a panel name cannot hold '\\xc9' (not UTF-8)\n"
            "Try 'kvt-config --help' for more information.\n");
  EXPECT_FALSE(std::filesystem::exists(saved));
  // The name is checked before the panel is asked, so the simulator records no frame.
  EXPECT_TRUE(sim.frames().empty());
}

// Escaped in a message too, so that a name cannot drive the terminal.
TEST_F(Latin1Name, MissingIsNamedEscaped) {
  // A path that does not exist, holding E9 and an ESC screen-clear sequence; the message must
  // escape both.
  const auto result = run_kvt_bytes({"show", dir.path().toStdString() + "/caf\xE9\x1B[2J.kvc"});
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_NE(result.err.find("/caf\\xe9\\x1b[2J.kvc (No such file or directory)"), std::string::npos)
      << result.err;
}

// read -o onto something that is not a regular file: refused before anything is written, the
// node stays what it was.
struct NodeCase {
  // The kind of node to create where read -o would save: a FIFO or a character device.
  const char* name;
  mode_t kind;
};

void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.name; }

class ReadOntoNode : public CommandLine, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(ReadOntoNode, IsRefusedAndTheNodeStays) {
  const NodeCase& c = GetParam();
  const std::string node = dir.filePath("node").toStdString();
  // A character device needs a device number, passed through makedev, while a FIFO takes 0; making
  // device nodes commonly needs privilege, so EPERM skips the test instead of failing it.
  if (::mknod(node.c_str(), c.kind | 0600, c.kind == S_IFCHR ? ::makedev(1, 3) : 0) != 0) {
    if (errno == EPERM) GTEST_SKIP() << "mknod is not permitted here";
    FAIL() << std::strerror(errno);
  }
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const auto result = run_kvt({"read", "--port", QString::fromStdString(sim.device()), "--name",
                               "LOBBY 2", "-o", QString::fromStdString(node)});
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_NE(result.err.find("kvt-config: CONFIGURATION FILE WAS NOT SAVED: " + node +
                            " (NOT A REGULAR FILE)\n"),
            std::string::npos)
      << result.err;
  // lstat, not stat, so the node itself is examined; its type must be the same, not replaced by a
  // regular file.
  struct stat status {};
  ASSERT_EQ(::lstat(node.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & S_IFMT, c.kind);
  // The folder holds node alone: no temporary or partial file was left beside it.
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"node"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOntoNode,
                         ::testing::Values(NodeCase{"Fifo", S_IFIFO},
                                           NodeCase{"CharacterDevice", S_IFCHR}),
                         [](const auto& info) { return std::string(info.param.name); });

// The conventions of the command line, argument lists and what comes back: the exit status,
// the first line on standard error (exact) and what standard output holds. A usage error is
// that one line and the pointer to --help, nothing more.
struct UsageCase {
  // An argument list and what must come back: the status, text that standard output must contain,
  // and the exact first line of standard error.
  const char* name;
  QStringList arguments;
  int exit_code;
  const char* out;
  const char* err_first_line;
  // When set, standard error must be that line plus the --help pointer and nothing else, and
  // standard output must be empty.
  bool usage_error = false;
};

void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

// Built on TestWithParam alone: these cases get no temporary folder, and files they name, such as
// x.kvc, are never created.
class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, AnswersWithoutADisplay) {
  const UsageCase& c = GetParam();
  const auto result = run_kvt(c.arguments);
  EXPECT_FALSE(result.crashed);
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  // An empty out always passes, since find of an empty string returns 0.
  EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
  // Text up to the first newline; when standard error is empty, find gives npos and substr returns
  // the whole empty string, which matches the empty first line of the help cases.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.err_first_line) << result.err;
  if (c.usage_error) {
    EXPECT_EQ(result.err,
              std::string(c.err_first_line) + "\nTry 'kvt-config --help' for more information.\n");
    EXPECT_EQ(result.out, "");
  }
}

// Status 0 goes with help and version, 2 with every refusal here. A command one slip away gets a
// suggestion, whether letters are swapped, left out, added or changed, as wirte gives write;
// wrtei, two slips off, gets the list of commands. ValueLikeAnOption takes --json=1 as the port,
// so only --quiet=2 is refused. In NameOutsideLatin1 the É passes and the euro sign is the first
// character refused. MissingShowFile is not a usage error: an unreadable file is reported without
// the --help pointer.
INSTANTIATE_TEST_SUITE_P(
    Cases, Usage,
    ::testing::Values(
        UsageCase{"Help", {"--help"}, 0, "Usage:", ""},
        UsageCase{"ShortHelp", {"-h"}, 0, "Usage:", ""},
        // A usage too long for its column puts what the command does on the lines below.
        UsageCase{
            "HelpListsTheCommands",
            {"--help"},
            0,
            "Commands:\n"
            "  show FILE [--json]             Print the configuration in FILE.\n"
            "  read [--port DEV] [--json] [--name NAME -o FILE]\n"
            "                                 Read the panel and print its configuration;\n"
            "                                 with -o also save it, NAME as the panel name.\n",
            ""},
        // Qt's --help-all would list options this program does not take.
        UsageCase{"HelpAllIsNotOffered",
                  {"--help-all"},
                  2,
                  "",
                  "kvt-config: unknown option '--help-all'",
                  true},
        UsageCase{"CommandHelp",
                  {"write", "--help"},
                  0,
                  "Usage: kvt-config write [--port DEV] [--each] FILE...\n"
                  "Write FILE into the panel, every byte verified; with --each, each FILE into a\n"
                  "panel of its own, one panel after another.\n\n"
                  "Options:\n"
                  "  --port DEV            The serial device of the panel, e.g. /dev/ttyUSB0.\n"
                  "  --each                One panel after another, a FILE each: wait until it is\n"
                  "                        plugged in, write it, wait until it is unplugged.\n"
                  "  -q, --quiet ",
                  ""},
        UsageCase{"CommandHelpHasAnExample",
                  {"read", "-h"},
                  0,
                  "Example:\n  kvt-config read --port /dev/ttyUSB0 --name LOBBY -o lobby.kvc\n",
                  ""},
        UsageCase{"Version", {"--version"}, 0, "kvt-config 1.0.0", ""},
        UsageCase{"UnknownCommand",
                  {"frobnicate", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown command 'frobnicate' (commands: show, read, write, "
                  "restore, verify, diff, ports, sheet, report, log)",
                  true},
        // Neither a file nor named as one: a mistyped command, not a new file for the window.
        UsageCase{"UnknownCommandAlone",
                  {"frobnicate"},
                  2,
                  "",
                  "kvt-config: unknown command 'frobnicate' (commands: show, read, write, "
                  "restore, verify, diff, ports, sheet, report, log)",
                  true},
        // One slip of the keyboard from a command: that command is offered, as git offers it.
        UsageCase{"CommandWithLettersSwapped",
                  {"wirte", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown command 'wirte' (did you mean 'write'?)",
                  true},
        UsageCase{"CommandWithALetterLeftOut",
                  {"veriy"},
                  2,
                  "",
                  "kvt-config: unknown command 'veriy' (did you mean 'verify'?)",
                  true},
        UsageCase{"CommandWithALetterAdded",
                  {"reads"},
                  2,
                  "",
                  "kvt-config: unknown command 'reads' (did you mean 'read'?)",
                  true},
        UsageCase{"CommandWithALetterChanged",
                  {"shiw", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown command 'shiw' (did you mean 'show'?)",
                  true},
        UsageCase{"CommandWithItsLastLetterLeftOut",
                  {"lo"},
                  2,
                  "",
                  "kvt-config: unknown command 'lo' (did you mean 'log'?)",
                  true},
        // Two slips away is no longer taken for the command.
        UsageCase{"CommandTwoLettersOff",
                  {"wrtei", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown command 'wrtei' (commands: show, read, write, "
                  "restore, verify, diff, ports, sheet, report, log)",
                  true},
        UsageCase{
            "NoCommand", {"--port", "/dev/ttyS0"}, 2, "", "kvt-config: no command given", true},
        UsageCase{"BadOption",
                  {"show", "--frobnicate", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown option '--frobnicate'",
                  true},
        UsageCase{"BadOptionMisspelt",
                  {"show", "--jsn", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown option '--jsn'",
                  true},
        UsageCase{"BadShortOption",
                  {"show", "-x", "x.kvc"},
                  2,
                  "",
                  "kvt-config: unknown option '-x'",
                  true},
        UsageCase{"OptionWithoutItsValue",
                  {"read", "--port"},
                  2,
                  "",
                  "kvt-config: option '--port' needs a value",
                  true},
        UsageCase{"SwitchGivenAValue",
                  {"show", "--json=yes", "x.kvc"},
                  2,
                  "",
                  "kvt-config: option '--json' takes no value",
                  true},
        // What follows an option that takes a value is that value, whatever it looks like:
        // the problem is the option after it.
        UsageCase{"ValueLikeAnOption",
                  {"read", "--port", "--json=1", "--quiet=2"},
                  2,
                  "",
                  "kvt-config: option '--quiet' takes no value",
                  true},
        UsageCase{"SheetOnPaperWeDoNotHave",
                  {"sheet", "x.kvc", "--page", "a5"},
                  2,
                  "",
                  "kvt-config: --page a5: the paper is a4 or letter",
                  true},
        UsageCase{"ReportOnPaperWeDoNotHave",
                  {"report", "x.kvc", "-o", "x.pdf", "--page", "A4"},
                  2,
                  "",
                  "kvt-config: --page A4: the paper is a4 or letter",
                  true},
        UsageCase{"MissingFile", {"write"}, 2, "", "kvt-config: write needs a FILE", true},
        UsageCase{"OutputWithoutName",
                  {"read", "-o", "x.kvc"},
                  2,
                  "",
                  "kvt-config: read saves with -o FILE and --name NAME together",
                  true},
        UsageCase{"OptionOfAnotherCommand",
                  {"show", "--port", "/dev/ttyS0", "x.kvc"},
                  2,
                  "",
                  "kvt-config: show takes no option '--port'",
                  true},
        UsageCase{"ShortOptionOfAnotherCommand",
                  {"show", "-q", "x.kvc"},
                  2,
                  "",
                  "kvt-config: show takes no option '-q'",
                  true},
        UsageCase{"QuietAndVerbose",
                  {"read", "-q", "-v"},
                  2,
                  "",
                  "kvt-config: -q and -v exclude each other",
                  true},
        UsageCase{"MissingShowFile",
                  {"show", "/nonexistent/x.kvc"},
                  2,
                  "",
                  "kvt-config: CONFIGURATION FILE COULD NOT BE READ: /nonexistent/x.kvc (No such "
                  "file or directory)"},
        UsageCase{"EmptyShowFile", {"show", ""}, 2, "", "kvt-config: FILE is empty", true},
        UsageCase{"EmptyWriteFile",
                  {"write", "--port", "/dev/null", ""},
                  2,
                  "",
                  "kvt-config: FILE is empty",
                  true},
        // Not the default port in its place: the user named a port, and it names none.
        UsageCase{"EmptyPort", {"read", "--port", ""}, 2, "", "kvt-config: --port is empty", true},
        // A read takes no file: "read out.kvc" would show the panel and save nothing.
        UsageCase{"ReadWithAFile",
                  {"read", "out.kvc"},
                  2,
                  "",
                  "kvt-config: unexpected argument 'out.kvc'",
                  true},
        UsageCase{"ArgumentAfterTheFile",
                  {"verify", "a.kvc", "b.kvc"},
                  2,
                  "",
                  "kvt-config: unexpected argument 'b.kvc'",
                  true},
        // Several files are a bench of panels, one each, only when asked for.
        UsageCase{"WriteTwoFilesWithoutEach",
                  {"write", "a.kvc", "b.kvc"},
                  2,
                  "",
                  "kvt-config: write takes more than one FILE only with --each",
                  true},
        UsageCase{"EachOfAnotherCommand",
                  {"verify", "--each", "a.kvc"},
                  2,
                  "",
                  "kvt-config: verify takes no option '--each'",
                  true},
        UsageCase{"EmptyOutputFile",
                  {"read", "--port", "/dev/null", "--name", "N", "-o", ""},
                  2,
                  "",
                  "kvt-config: -o is empty",
                  true},
        // The panel name follows the window's rule: what a file cannot hold between its quotes.
        UsageCase{"NameWithADoubleQuote",
                  {"read", "--port", "/dev/null", "--name", "EXIT \"A\"", "-o", "x.kvc"},
                  2,
                  "",
                  "kvt-config: --name: a panel name cannot hold '\"' (U+0022)",
                  true},
        UsageCase{"NameOutsideLatin1",
                  {"read", "--port", "/dev/null", "--name", "CAF\u00C9 5\u20AC", "-o", "x.kvc"},
                  2,
                  "",
                  "kvt-config: --name: a panel name cannot hold '\u20AC' (U+20AC)",
                  true},
        UsageCase{"NameWithAControlCharacter",
                  {"read", "--port", "/dev/null", "--name", "A\x1B[2J", "-o", "x.kvc"},
                  2,
                  "",
                  "kvt-config: --name: a panel name cannot hold '\\x1b' (U+001B)",
                  true},
        // Named as a file: still the window's, which takes one.
        UsageCase{"WindowWithTwoFiles",
                  {"a.kvc", "b.kvc"},
                  2,
                  "",
                  "kvt-config: the window takes at most one FILE",
                  true},
        UsageCase{
            "WindowWithoutDisplay",
            {},
            2,
            "",
            "kvt-config: no display: the window needs a desktop session; the commands "
            "show, read, write, restore, verify, diff, ports, sheet, report and log work without "
            "one"}),
    [](const auto& info) { return std::string(info.param.name); });

// What -q and -v leave on standard error of a read that succeeds.
TEST_F(CommandLine, QuietReadSaysNothingButTheConfiguration) {
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const std::string saved = dir.filePath("read.kvc").toStdString();
  const auto result = run_kvt({"read", "-q", "--port", QString::fromStdString(sim.device()),
                               "--name", "LOBBY 2", "-o", QString::fromStdString(saved)});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // With -q standard error is empty on success, while the configuration still goes to standard
  // output and the file is saved.
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("SW3   BL/MR"), std::string::npos) << result.out;
  EXPECT_TRUE(std::filesystem::exists(saved));
}

TEST_F(CommandLine, QuietWriteSaysNothing) {
  PanelSimulator sim;
  const auto result = run_kvt({"write", "--quiet", "--port", QString::fromStdString(sim.device()),
                               QString::fromStdString(worked_example_file())});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // A quiet write prints nothing on either stream.
  EXPECT_EQ(result.out, "");
}

// Errors still reach a script that asked for quiet.
TEST_F(CommandLine, QuietStillSaysWhatFailed) {
  // -q still leaves the error line and status 2 for a port that does not exist.
  const auto result = run_kvt({"read", "-q", "--port", "/dev/kvt-no-such-port"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.err.find("kvt-config: SERIAL PORT COULD NOT BE OPENED"), std::string::npos)
      << result.err;
}

TEST_F(CommandLine, ReadWithOutputReportsSuccessOnce) {
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const auto result =
      run_kvt({"read", "--port", QString::fromStdString(sim.device()), "--name", "LOBBY 2", "-o",
               QString::fromStdString(dir.filePath("read.kvc").toStdString())});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Exactly one line: saving with -o adds no second success message.
  EXPECT_EQ(result.err, "kvt-config: SWITCH PANEL DATA READ SUCCESSFUL\n");
}

// Every frame of the read as the panel saw it, each reply after it, times rising from the start.
TEST_F(CommandLine, VerboseReadShowsEveryFrame) {
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const auto result = run_kvt({"read", "-v", "--port", QString::fromStdString(sim.device())});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  std::istringstream lines(result.err);
  std::vector<std::string> sent;
  std::vector<std::string> received;
  long long last_ms = -1;
  std::string line;
  while (std::getline(lines, line)) {
    // Status lines carrying the program's prefix are not frame lines.
    if (line.starts_with("kvt-config: ")) continue;
    long long ms = -1;
    char way[16] = {};
    // Each frame line must parse as a count of milliseconds and a direction word; way holds at
    // most 15 characters plus its NUL, which the 15 in %15s keeps within bounds.
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld ms %15s", &ms, way), 2) << line;
    // Times never go down from one line to the next.
    EXPECT_GE(ms, last_ms) << line;
    last_ms = ms;
    // The frame is kept from its first double quote, in the escaped form the log prints.
    const std::string frame = line.substr(line.find('"'));
    (std::string(way) == "sent" ? sent : received).push_back(frame);
  }
  // The wake-up, the model byte, then every address but 10, each answered.
  ASSERT_EQ(sent.size(), 1u + 1u + 13u) << result.err;
  // Fifteen sent frames, the wake-up, the model check and addresses 0 to 13 without 10, and as
  // many replies.
  EXPECT_EQ(received.size(), sent.size()) << result.err;
  EXPECT_EQ(sent.front(), "\"A\"");
  EXPECT_EQ(received.front(), "\"D000D\"");
  // The second frame is the model check; the last is the read of address 13, the highest one.
  EXPECT_EQ(sent.at(1), "\"V\\x00?00V\"");
  EXPECT_EQ(received.at(1), "\"0690D\"");
  EXPECT_EQ(sent.back(), "\"V\\x00\\r00V\"");
  // The log shows as many sent frames as the simulator recorded, so none was left out.
  EXPECT_EQ(sent.size(), sim.frames().size());
}

}  // namespace
