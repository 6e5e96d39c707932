// The journal as the command line keeps it: one entry per read, write and verify, checked against
// what the simulated panel holds and took in; a journal that cannot be written; and log.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "journal_entries.h"
#include "kvt_process.h"
#include "sim_harness.h"
#include "strict_json.h"
#include "worked_example.h"
#include "worked_panel.h"

namespace {

using kvt::sim::PanelMemory;
using kvt::sim::PanelSimulator;
using kvt::testing::journal_entries;
using kvt::testing::kWorkedCodes;
using kvt::testing::panel_holding;
using kvt::testing::run_kvt;

// Fourteen codes, one per panel address 0 to 13, loaded into the simulated panel when it must
// start out holding something other than kWorkedCodes; the VerifyDiffers cases expect them to
// differ from what the worked example's file holds.
constexpr std::array<std::uint8_t, 14> kOtherCodes = {12,  0,   159, 160, 160, 160, 160,
                                                      160, 160, 33,  159, 1,   10,  4};

// The highest address a write frame ("53 00 AA 00 VV 44") went out for, or none.
std::optional<int> highest_write_frame(const std::vector<std::string>& frames) {
  // Stays empty when no write frame went out, and callers then expect a JSON null.
  std::optional<int> highest;
  for (const std::string& frame : frames) {
    // Frames are spaced hex text, so characters 6 and 7 are the third byte: "53 00 05 00 1F 44"
    // gives "05", read in base 16 as 5. Each later write frame replaces the value, so the result
    // is the address of the last write frame in the list. Frames not starting with "53" are passed
    // over.
    if (frame.starts_with("53")) highest = std::stoi(frame.substr(6, 2), nullptr, 16);
  }
  return highest;
}

// Turns 14 codes into a JSON array of numbers in address order, the form an entry's bytes field
// takes. With without_bl_mr set, address 10 becomes null instead.
QJsonArray json_bytes(const std::array<std::uint8_t, 14>& codes, bool without_bl_mr = false) {
  QJsonArray bytes;
  for (std::size_t address = 0; address < codes.size(); ++address) {
    bytes.append(without_bl_mr && address == 10 ? QJsonValue(QJsonValue::Null)
                                                : QJsonValue(codes[address]));
  }
  return bytes;
}

// Shared base for every test here. Each test gets one temporary folder, removed with it, which
// holds the files, the journal and any rotated journal.
class JournalFixture : public ::testing::Test {
 protected:
  // Only joins a name onto the temporary folder and creates nothing, so "state/journal.jsonl"
  // names a subfolder that does not exist yet.
  std::string at(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  // Rewrites lobby.kvc with the worked example's line on every call and returns its path, so each
  // caller gets the same content whatever an earlier call in the test left there.
  std::string lobby() const {
    const std::string path = at("lobby.kvc");
    std::ofstream(path, std::ios::binary) << kvt::testing::kWorkedExampleLine;
    return path;
  }
  // A freshly built QProcessEnvironment starts empty, so the returned one holds KVT_JOURNAL alone.
  // That variable is how each test points the program at its own journal.
  QProcessEnvironment journal_at(const std::string& path) const {
    QProcessEnvironment env;
    env.insert("KVT_JOURNAL", QString::fromStdString(path));
    return env;
  }

  QTemporaryDir dir;
};

// What an entry should hold, beyond the fields every entry has.
struct EntryCase {
  // Also becomes the test's name through the name generator, so it must be a unique identifier.
  const char* name;
  const char* command;
  std::vector<std::string> options;    // simulator options
  std::array<std::uint8_t, 14> panel;  // what the panel holds at the start
  bool with_file;                      // the worked example's file as the operand
  // Expected exit status of the process.
  int exit_code;
  // Expected value of the entry's result field.
  const char* result;
  const char* panel_name;                            // or none
  // Builds the expected bytes field. It runs after the command, so it sees the panel's memory as
  // the command left it.
  std::function<QJsonValue(PanelSimulator&)> bytes;  // from the panel after the command
  // When set, written_up_to must equal the address of the last write frame the panel took in. When
  // unset, or when no write frame went out, it must be null.
  bool written_up_to;                                // from the frames the panel took in
};

// Lets googletest print a failing case by its name instead of dumping the struct.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class EachCommand : public JournalFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EachCommand, LeavesOneEntryOfWhatItDid) {
  const EntryCase& c = GetParam();
  // Each case gets its own simulator, started with the case's options and holding c.panel.
  PanelSimulator sim(c.options, panel_holding(c.panel));
  // Nothing in the test creates the state folder, so finding an entry there shows that the command
  // made the folder itself.
  const std::string journal = at("state/journal.jsonl");
  const std::string file = lobby();
  QStringList arguments{c.command, "--port", QString::fromStdString(sim.device())};
  if (c.with_file) arguments << QString::fromStdString(file);
  // Entry times carry whole seconds only, so a command started at second x plus 0.7 may be stamped
  // x. Moving the lower bound one second earlier keeps that from failing.
  const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
  const auto result = run_kvt(arguments, journal_at(journal));
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  // A complaint about the journal on stderr would contain this word, so its absence means the
  // entry went in without trouble.
  EXPECT_EQ(result.err.find("JOURNAL"), std::string::npos) << result.err;

  const std::vector<QJsonObject> entries = journal_entries(journal);
  // ASSERT rather than EXPECT because the checks below index entries[0].
  ASSERT_EQ(entries.size(), 1u);
  const QJsonObject& entry = entries[0];
  EXPECT_EQ(entry["command"].toString(), c.command);
  EXPECT_EQ(entry["from"].toString(), "command line");
  EXPECT_EQ(entry["port"].toString().toStdString(), sim.device());
  EXPECT_EQ(entry["result"].toString(), c.result);
  EXPECT_EQ(entry["file"],
            c.with_file ? QJsonValue(QString::fromStdString(file)) : QJsonValue(QJsonValue::Null));
  EXPECT_EQ(entry["panel_name"],
            c.panel_name ? QJsonValue(c.panel_name) : QJsonValue(QJsonValue::Null));
  EXPECT_EQ(entry["bytes"], c.bytes(sim));
  const auto highest = highest_write_frame(sim.frames());
  // A case with written_up_to false expects null here even if write frames went out.
  EXPECT_EQ(entry["written_up_to"],
            c.written_up_to && highest ? QJsonValue(*highest) : QJsonValue(QJsonValue::Null));
  // The words the command ended with, as it printed them.
  const std::string message = entry["message"].toString().toStdString();
  EXPECT_FALSE(message.empty());
  // Only the message's first line must appear somewhere in stdout or stderr; the lines after it
  // are not compared.
  EXPECT_NE((result.out + result.err).find(message.substr(0, message.find('\n'))),
            std::string::npos)
      << message;

  const QString time = entry["time"].toString();
  // The pattern requires whole seconds and a numeric offset such as +01:00, so a "Z" suffix or
  // fractional seconds would fail.
  EXPECT_TRUE(
      QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)").match(time).hasMatch())
      << time.toStdString();
  const QDateTime recorded = QDateTime::fromString(time, Qt::ISODate);
  EXPECT_GE(recorded, started);
  EXPECT_LE(recorded, QDateTime::currentDateTime());
  // geteuid rather than getuid, so the expected user is the effective one the program runs as.
  EXPECT_EQ(entry["user"].toString().toStdString(), ::getpwuid(::geteuid())->pw_name);
  EXPECT_EQ(entry["host"].toString(), QSysInfo::machineHostName());
  // Everything after the last space of "kvt-config 1.0.0\n" is "1.0.0\n", hence the newline added
  // to the recorded version before comparing.
  const std::string version = run_kvt({"--version"}).out;  // "kvt-config 1.0.0"
  EXPECT_EQ(entry["version"].toString().toStdString() + "\n",
            version.substr(version.rfind(' ') + 1));
}

// Copies the panel's first 14 memory cells into the form json_bytes gives and ignores any cells
// past address 13, so the result compares directly with an entry's bytes.
QJsonValue memory_codes(PanelSimulator& sim) {
  const PanelMemory memory = sim.memory();
  std::array<std::uint8_t, 14> codes{};
  std::copy_n(memory.begin(), codes.size(), codes.begin());
  return json_bytes(codes);
}

// Each case's name becomes the last part of the test name, as in
// Cases/EachCommand.LeavesOneEntryOfWhatItDid/WriteDone.
INSTANTIATE_TEST_SUITE_P(
    Cases, EachCommand,
    ::testing::Values(
        EntryCase{
            "WriteDone", "write", {}, kOtherCodes, true, 0, "done", "LOBBY 2", memory_codes, false},
        EntryCase{"WriteFailedPartWay",
                  "write",
                  {"--wrong-readback", "5"},
                  kOtherCodes,
                  true,
                  1,
                  "failed",
                  "LOBBY 2",
                  [](PanelSimulator&) {
                    // Only what went out: addresses 0 to 5, the one that failed to verify last.
                    QJsonArray codes = json_bytes(kWorkedCodes);
                    // With --wrong-readback 5 the write ends at address 5, so addresses 6 to 13
                    // never went out and are nulled. Addresses 0 to 5 keep the worked example's
                    // codes.
                    for (int address = 6; address < 14; ++address) codes[address] = QJsonValue();
                    return QJsonValue(codes);
                  },
                  true},
        EntryCase{"WriteToASilentPanel",
                  "write",
                  {"--silent"},
                  kOtherCodes,
                  true,
                  1,
                  "no_answer",
                  "LOBBY 2",
                  [](PanelSimulator&) { return QJsonValue(QJsonValue::Null); },
                  false},
        EntryCase{"Read",
                  "read",
                  {},
                  kOtherCodes,
                  false,
                  0,
                  "done",
                  nullptr,
                  [](PanelSimulator& sim) {
                    // The read leaves out the BL/MR code, which nothing shows.
                    QJsonArray codes = memory_codes(sim).toArray();
                    // The read leaves the panel as it was, so the other 13 values are the codes
                    // the panel started with.
                    codes[10] = QJsonValue(QJsonValue::Null);
                    return QJsonValue(codes);
                  },
                  false},
        EntryCase{"ReadOfAnotherModel",
                  "read",
                  {"--model", "70"},
                  kOtherCodes,
                  false,
                  1,
                  "other_model",
                  nullptr,
                  [](PanelSimulator&) { return QJsonValue(QJsonValue::Null); },
                  false},
        EntryCase{"VerifySame",
                  "verify",
                  {},
                  kWorkedCodes,
                  true,
                  0,
                  "done",
                  "LOBBY 2",
                  memory_codes,
                  false},
        EntryCase{"VerifyDiffers",
                  "verify",
                  {},
                  kOtherCodes,
                  true,
                  1,
                  "differs",
                  "LOBBY 2",
                  memory_codes,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file refused before anything is sent is recorded as refused, with the words said.
TEST_F(JournalFixture, ARefusedFileIsRecordedAsRefused) {
  // The simulator starts with default contents. The file is missing, so the panel must never be
  // spoken to, as the final check on frames confirms.
  PanelSimulator sim;
  const std::string journal = at("journal.jsonl");
  const std::string missing = at("missing.kvc");
  // Both commands write into one journal, so the entries must come back in run order: write, then
  // verify.
  for (const char* command : {"write", "verify"}) {
    const auto result = run_kvt(
        {command, "--port", QString::fromStdString(sim.device()), QString::fromStdString(missing)},
        journal_at(journal));
    // Exit 2 marks a refusal, unlike the exit 1 the EachCommand cases expect from a command that
    // reached the panel and failed.
    EXPECT_EQ(result.exit_code, 2) << result.err;
  }
  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 2u);
  for (const QJsonObject& entry : entries) {
    EXPECT_EQ(entry["result"].toString(), "refused");
    EXPECT_EQ(entry["file"].toString().toStdString(), missing);
    EXPECT_EQ(entry["message"].toString().toStdString(),
              "CONFIGURATION FILE COULD NOT BE READ: " + missing + " (No such file or directory)");
    EXPECT_TRUE(entry["bytes"].isNull());
  }
  EXPECT_EQ(entries[0]["command"].toString(), "write");
  EXPECT_EQ(entries[1]["command"].toString(), "verify");
  EXPECT_TRUE(sim.frames().empty());
}

// read -o records the file it saved and the name it saved with.
TEST_F(JournalFixture, AReadSavedWithONamesItsFile) {
  // The panel starts out holding the worked codes.
  PanelSimulator sim({}, panel_holding(kWorkedCodes));
  const std::string journal = at("journal.jsonl");
  const std::string saved = at("read.kvc");
  // --name gives the saved file its panel name, and the entry must record both that name and the
  // -o path.
  const auto result = run_kvt({"read", "--port", QString::fromStdString(sim.device()), "--name",
                               "LOBBY 2", "-o", QString::fromStdString(saved)},
                              journal_at(journal));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["file"].toString().toStdString(), saved);
  EXPECT_EQ(entries[0]["panel_name"].toString(), "LOBBY 2");
}

// The journal never changes what a command does, what it says or how it exits; it says once
// why the entry is missing.
struct UnwritableCase {
  const char* name;
  const char* command;
  std::array<std::uint8_t, 14> panel;
  int exit_code;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class UnwritableJournal : public JournalFixture,
                          public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableJournal, ChangesNothingAndIsSaidOnce) {
  const UnwritableCase& c = GetParam();
  const std::string file = lobby();
  // Each run starts a new simulator from the same codes, so both runs begin alike. The pair holds
  // the process result and what sim.stop() returns, and both are compared between the runs.
  const auto run = [&](const QProcessEnvironment& env) {
    PanelSimulator sim({}, panel_holding(c.panel));
    auto result = run_kvt(
        {c.command, "--port", QString::fromStdString(sim.device()), QString::fromStdString(file)},
        env);
    return std::pair(result, sim.stop());
  };
  // The first run, with an ordinary journal file, is the baseline that the run with an unwritable
  // journal must match.
  const auto [recorded, memory_recorded] = run(journal_at(at("journal.jsonl")));
  const std::string fifo = at("fifo.jsonl");
  // A FIFO exists at the path but is not a regular file, so the second run must decline it and say
  // so in one line.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto [unrecorded, memory_unrecorded] = run(journal_at(fifo));

  EXPECT_EQ(unrecorded.exit_code, c.exit_code) << unrecorded.err;
  EXPECT_EQ(unrecorded.exit_code, recorded.exit_code);
  EXPECT_EQ(unrecorded.out, recorded.out);
  EXPECT_EQ(memory_unrecorded, memory_recorded);
  const std::string said =
      "kvt-config: NOT RECORDED IN THE JOURNAL " + fifo + " (NOT A REGULAR FILE)\n";
  // Stderr must be the baseline's stderr followed by the note, so the note comes last and only
  // once. Stdout must be identical.
  EXPECT_EQ(unrecorded.err, recorded.err + said);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableJournal,
                         ::testing::Values(UnwritableCase{"WriteDone", "write", kOtherCodes, 0},
                                           UnwritableCase{"VerifyDiffers", "verify", kOtherCodes,
                                                          1},
                                           UnwritableCase{"VerifySame", "verify", kWorkedCodes, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder the user may not write into. Root writes anywhere, so the program runs as nobody, on a
// port it may open.
TEST_F(JournalFixture, AReadOnlyFolderChangesNothingForAnOrdinaryUser) {
  const passwd* nobody = ::getpwnam("nobody");
  // The test is skipped rather than failed when not run as root or when there is no nobody
  // account.
  if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root and a user nobody";
  // QTemporaryDir creates its folder readable by the owner only. The chmod to 0755 below lets
  // nobody enter the folder without writing to it.
  QTemporaryDir place(QStringLiteral("/tmp/kvt-journal-XXXXXX"));
  ::chmod(place.path().toLocal8Bit().constData(), 0755);
  const std::string file = place.filePath("lobby.kvc").toStdString();
  std::ofstream(file, std::ios::binary) << kvt::testing::kWorkedExampleLine;
  ::chmod(file.c_str(), 0644);
  const std::string folder = place.filePath("state").toStdString();
  // The state folder belongs to root with mode 0755. Nobody can look inside but cannot create
  // journal.jsonl there, which gives the Permission denied expected below.
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  const std::string journal = folder + "/journal.jsonl";
  PanelSimulator sim({}, panel_holding(kOtherCodes));
  // Nobody must open the simulator's device, so it is made readable and writable by everyone.
  ASSERT_EQ(::chmod(sim.device().c_str(), 0666), 0);

  const auto result =
      kvt::testing::KvtProcess(
          {"write", "--port", QString::fromStdString(sim.device()), QString::fromStdString(file)},
          journal_at(journal), kvt::testing::RunAs{nobody->pw_uid, nobody->pw_gid})
          .finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The whole of stderr is fixed: the success line first, then one note naming the journal and the
  // system's reason.
  EXPECT_EQ(result.err,
            "kvt-config: SWITCH PANEL HAS BEEN PROGRAMMED\n"
            "kvt-config: NOT RECORDED IN THE JOURNAL " +
                journal + " (Permission denied)\n");
  // The write still reached the panel, which now holds the worked codes in place of kOtherCodes.
  EXPECT_EQ(memory_codes(sim), json_bytes(kWorkedCodes));
  // The refused journal must not be left behind, not even as an empty file.
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// A stop is the outcome the journal records: a read, or a write before its first write frame, as
// stopped with the panel unchanged; a write stopped part-way with how far it came; a write that
// a signal let finish as done.
struct StopCase {
  const char* name;
  const char* command;
  // Zero means the command is signalled after its third frame of any kind, before any write frame
  // counts.
  std::size_t write_frames_before;  // write frames the panel has taken in at the first signal
  // When set, a second SIGINT follows once the program has printed FINISHING THE WRITE.
  bool second_signal;
  const char* result;
  const char* message;  // how the message starts
  bool written_up_to;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StoppedCommand : public JournalFixture, public ::testing::WithParamInterface<StopCase> {
 protected:
  // Waits (at most 10 s) until the panel has taken in `count` frames, or `count` write frames.
  static bool frames_reach(const PanelSimulator& sim, std::size_t count, bool writes) {
    // Polls the simulator's frame list every millisecond for at most 10000 ms. Returning false
    // lets the caller fail with an assertion instead of hanging.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
      const auto frames = sim.frames();
      // When counting writes, only frames starting with "53" count, the same test
      // highest_write_frame uses.
      const auto taken = writes ? std::count_if(frames.begin(), frames.end(),
                                                [](const auto& f) { return f.starts_with("53"); })
                                : static_cast<std::ptrdiff_t>(frames.size());
      if (static_cast<std::size_t>(taken) >= count) return true;
      QThread::msleep(1);
    }
    return false;
  }
};

TEST_P(StoppedCommand, IsRecordedAsItEnded) {
  const StopCase& c = GetParam();
  PanelSimulator sim({}, panel_holding(kOtherCodes));
  const std::string journal = at("journal.jsonl");
  QStringList arguments{c.command, "--port", QString::fromStdString(sim.device())};
  if (std::string(c.command) != "read") arguments << QString::fromStdString(lobby());
  // Unlike run_kvt, the process is kept running here so the test can signal it partway through;
  // finish() later collects its result.
  kvt::testing::KvtProcess program(arguments, journal_at(journal));
  const bool writes = c.write_frames_before > 0;
  // For read and verify the signal comes after three frames of any kind. For the writes it comes
  // after two write frames.
  ASSERT_TRUE(frames_reach(sim, writes ? c.write_frames_before : 3, writes));
  ::kill(static_cast<pid_t>(program.pid()), SIGINT);
  if (c.second_signal) {
    // The second SIGINT is sent only after this notice, so it lands while the write is being
    // finished.
    ASSERT_TRUE(program.wait_for_error("FINISHING THE WRITE"));
    ::kill(static_cast<pid_t>(program.pid()), SIGINT);
  }
  const auto result = program.finish();
  // 130 is 128 plus SIGINT's number 2. Every stop case expects it, even the write that was let
  // finish as done.
  EXPECT_EQ(result.exit_code, 130) << result.err;

  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["result"].toString(), c.result);
  EXPECT_TRUE(entries[0]["message"].toString().startsWith(c.message))
      << entries[0]["message"].toString().toStdString();
  const auto highest = highest_write_frame(sim.frames());
  EXPECT_EQ(entries[0]["written_up_to"],
            c.written_up_to && highest ? QJsonValue(*highest) : QJsonValue(QJsonValue::Null));
}

// WriteLetFinish gets one signal yet must be recorded as done with no written_up_to.
// WriteStoppedPartWay gets two and must record the address of the last write frame sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoppedCommand,
    ::testing::Values(StopCase{"Read", "read", 0, false, "stopped",
                               "STOPPED: THE SWITCH PANEL WAS NOT CHANGED.", false},
                      StopCase{"Verify", "verify", 0, false, "stopped",
                               "STOPPED: THE SWITCH PANEL WAS NOT CHANGED.", false},
                      StopCase{"WriteLetFinish", "write", 2, false, "done",
                               "SWITCH PANEL HAS BEEN PROGRAMMED", false},
                      StopCase{"WriteStoppedPartWay", "write", 2, true, "stopped",
                               "WRITE STOPPED: THE SWITCH PANEL HOLDS A PARTLY WRITTEN", true}),
    [](const auto& info) { return std::string(info.param.name); });

// log reads a journal as the commands leave it: the first entry from a version that gave entries
// no id yet.
class Log : public JournalFixture {
 protected:
  void SetUp() override {
    // lobby.kvc holds only "x", because log matches files by path and inode, not by content.
    std::ofstream(lobby_path) << "x";
    // The hard link shares lobby.kvc's inode, so --file with either name finds the entries made
    // under both names.
    std::filesystem::create_hard_link(lobby_path, at("lobby-link.kvc"));
    std::ofstream out(journal);
    // Four entries in time order. The first has no id and the others have ids 7, 8 and 10. The
    // last names a file in a folder that is never created and a panel name holding an ESC byte.
    out << entry("2026-12-09T16:40:11+01:00", "write", "failed", lobby_path, "LOBBY 2") << '\n'
        << entry("2026-12-10T09:02:00+01:00", "read", "done", "", "", 7) << '\n'
        << entry("2026-12-11T10:15:02+01:00", "write", "done", at("lobby-link.kvc"), "LOBBY 2", 8)
        << '\n'
        << entry("2026-12-11T10:20:40+01:00", "verify", "differs", at("gone/hall.kvc"),
                 "HALL\x1b[2J", 10)
        << '\n';
  }
  // Builds one journal line with every field a command entry has. An empty file or name is stored
  // as null, and the compact JSON has no newline of its own.
  static std::string entry(const char* time, const char* command, const char* result,
                           const std::string& file, const std::string& name,
                           std::optional<int> id = std::nullopt) {
    QJsonObject object{{"time", time},
                       {"command", command},
                       {"from", "command line"},
                       {"port", "/dev/ttyUSB0"},
                       {"result", result},
                       {"message", "M"},
                       {"file", file.empty() ? QJsonValue(QJsonValue::Null)
                                             : QJsonValue(QString::fromStdString(file))},
                       {"panel_name", name.empty() ? QJsonValue(QJsonValue::Null)
                                                   : QJsonValue(QString::fromStdString(name))},
                       {"bytes", QJsonValue::Null},
                       {"written_up_to", QJsonValue::Null}};
    // Without an id the field is left out altogether, not stored as null.
    if (id) object.insert("id", *id);
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
  }
  // Puts "log" in front, so callers list only its options.
  kvt::testing::ProcessResult log(QStringList arguments) const {
    arguments.prepend("log");
    return run_kvt(arguments, journal_at(journal));
  }

  // These initializers call at(), which reads dir. That works because the base JournalFixture, and
  // so dir, is built before them.
  const std::string journal = at("journal.jsonl");
  const std::string lobby_path = at("lobby.kvc");
};

// Expected log lines hold the id or "-", the date and time as written in the entry without the
// offset, the command, result, port, the panel name or "-", and the file's last path part.
constexpr const char* kFailedWrite =
    "-  2026-12-09 16:40:11  write    failed   /dev/ttyUSB0  LOBBY 2  lobby.kvc\n";
constexpr const char* kRead = "7  2026-12-10 09:02:00  read     done     /dev/ttyUSB0  -  -\n";
constexpr const char* kWrite =
    "8  2026-12-11 10:15:02  write    done     /dev/ttyUSB0  LOBBY 2  lobby-link.kvc\n";
// The doubled backslash makes the expected text a literal backslash and x1b, so log must print the
// ESC byte in the name as text.
constexpr const char* kVerify =
    "10  2026-12-11 10:20:40  verify   differs  /dev/ttyUSB0  HALL\\x1b[2J  hall.kvc\n";

struct LogCase {
  const char* name;
  std::vector<const char*> arguments;  // besides "log"; "@" stands for the test's folder
  // Expected output lines, joined in this order.
  std::vector<const char*> lines;
};

void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

class LogFilters : public Log, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogFilters, KeepTheEntriesAsked) {
  QStringList arguments;
  for (const char* argument : GetParam().arguments) {
    arguments << QString::fromUtf8(argument).replace("@", dir.path());
  }
  const auto result = log(arguments);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // A successful log writes nothing to stderr.
  EXPECT_EQ(result.err, "");
  std::string expected;
  for (const char* line : GetParam().lines) expected += line;
  EXPECT_EQ(result.out, expected);
}

// -n keeps the last N that pass the other filters, and asking for more than exist shows all.
// --file finds an existing file by inode and a gone one by path. --since and --file apply together
// before -n.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFilters,
    ::testing::Values(
        LogCase{"All", {}, {kFailedWrite, kRead, kWrite, kVerify}},
        LogCase{"Since", {"--since", "2026-12-10"}, {kRead, kWrite, kVerify}},
        LogCase{"SinceToday", {"--since", "2026-12-11"}, {kWrite, kVerify}},
        LogCase{"Last", {"-n", "2"}, {kWrite, kVerify}},
        LogCase{"LastOfMoreThanThere", {"-n", "9"}, {kFailedWrite, kRead, kWrite, kVerify}},
        LogCase{"None", {"-n", "0"}, {}},
        LogCase{"FileByPathAndInode", {"--file", "@/lobby.kvc"}, {kFailedWrite, kWrite}},
        LogCase{"FileByItsOtherName", {"--file", "@/lobby-link.kvc"}, {kFailedWrite, kWrite}},
        LogCase{"FileGoneByPath", {"--file", "@/gone/hall.kvc"}, {kVerify}},
        LogCase{"FileAndLast", {"--file", "@/lobby.kvc", "-n", "1"}, {kWrite}},
        LogCase{"SinceAndFile", {"--since", "2026-12-10", "--file", "@/lobby.kvc"}, {kWrite}},
        LogCase{"Entry", {"--entry", "8"}, {kWrite}},
        LogCase{"LastEntry", {"--entry", "10"}, {kVerify}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Log, JsonIsAnArrayOfTheEntries) {
  // -n 2 gives the last two entries, oldest first, as in the text output.
  const auto result = log({"--json", "-n", "2"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // fromJson yields an empty array when parsing fails, so the size check also catches output that
  // is not a JSON array.
  const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].toObject()["time"].toString(), "2026-12-11T10:15:02+01:00");
  EXPECT_EQ(entries[0].toObject()["id"], 8);
  // In JSON the ESC byte stays a real character, unlike in the escaped text line.
  EXPECT_EQ(entries[1].toObject()["panel_name"].toString(), "HALL\x1b[2J");
}

TEST_F(Log, ALastLineCutShortIsLeftOutWithOneNote) {
  // Appends a fifth line with no newline that is not valid JSON.
  std::ofstream(journal, std::ios::app) << R"({"time":"2026-12-11T11:00:00+01:00","comm)";
  const auto result = log({});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, std::string(kFailedWrite) + kRead + kWrite + kVerify);
  EXPECT_EQ(result.err, "kvt-config: LINE 5 OF THE JOURNAL " + journal + ": CUT SHORT; LEFT OUT\n");
}

TEST_F(Log, ReadsRotatedFilesFirst) {
  // journal.1.jsonl sits beside journal.jsonl and holds one older entry without an id.
  std::ofstream(at("journal.1.jsonl"))
      << entry("2026-12-01T08:00:00+01:00", "read", "no_answer", "", "") << '\n';
  const auto result = log({"-n", "5"});
  // The rotated entry comes first, and five lines are all there are, so both files show whole.
  // Command and result columns are padded to seven characters plus two spaces, so no_answer, at
  // nine characters, shifts its line right instead of being cut.
  EXPECT_EQ(result.out,
            std::string("-  2026-12-01 08:00:00  read     no_answer  /dev/ttyUSB0  -  -\n") +
                kFailedWrite + kRead + kWrite + kVerify);
}

struct LogUsageCase {
  const char* name;
  std::vector<const char*> arguments;
  const char* problem;
};

void PrintTo(const LogUsageCase& c, std::ostream* out) { *out << c.name; }

class LogUsage : public Log, public ::testing::WithParamInterface<LogUsageCase> {};

TEST_P(LogUsage, IsRefusedWithExitTwo) {
  QStringList arguments;
  for (const char* argument : GetParam().arguments) arguments << argument;
  const auto result = log(arguments);
  // Every usage problem exits 2 with nothing on stdout, and stderr holds exactly the problem
  // followed by the help hint.
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, std::string("kvt-config: ") + GetParam().problem +
                            "\nTry 'kvt-config --help' for more information.\n");
}

// Each problem names the option and the value as typed. The cases cover a well-formed day that
// does not exist, a wrong day format, counts that are not whole numbers or are negative, an
// operand, another command's option, and --entry combined wrongly with filters or with --before
// and -o.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogUsage,
    ::testing::Values(
        LogUsageCase{"NoSuchDay",
                     {"--since", "2026-02-30"},
                     "--since 2026-02-30: the day is written YYYY-MM-DD"},
        LogUsageCase{"NotADay",
                     {"--since", "11.12.2026"},
                     "--since 11.12.2026: the day is written YYYY-MM-DD"},
        LogUsageCase{"CountNotANumber", {"-n", "ten"}, "-n ten: N is a whole number"},
        LogUsageCase{"NegativeCount", {"-n", "-1"}, "-n -1: N is a whole number"},
        LogUsageCase{"Operand", {"lobby.kvc"}, "unexpected argument 'lobby.kvc'"},
        LogUsageCase{"OptionOfAnother", {"--port", "/dev/ttyS0"}, "log takes no option '--port'"},
        LogUsageCase{
            "EntryNotANumber", {"--entry", "x7"}, "--entry x7: ID is the number log shows first"},
        LogUsageCase{"EntryAndAFilter",
                     {"--entry", "7", "-n", "1"},
                     "log takes --entry without --since, --file and -n"},
        LogUsageCase{"BeforeWithoutEntry",
                     {"--before", "-o", "old.kvc"},
                     "log saves a backup with --entry ID --before -o FILE together"},
        LogUsageCase{"OutputWithoutBefore",
                     {"--entry", "7", "-o", "old.kvc"},
                     "log saves a backup with --entry ID --before -o FILE together"},
        LogUsageCase{"BeforeWithoutOutput",
                     {"--entry", "7", "--before"},
                     "log saves a backup with --entry ID --before -o FILE together"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
