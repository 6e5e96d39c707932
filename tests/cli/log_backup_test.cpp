// log --entry ID --before -o FILE: the backup a write's entry kept, saved as the very file
// read -o saves after reading a panel that holds those bytes; and the entries that have none.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "kvt_process.h"
#include "sim_harness.h"
#include "worked_panel.h"

namespace kvt {
namespace {

using testing::file_bytes;
using testing::run_kvt;

using Codes = std::array<std::uint8_t, 14>;
// Matches kNoSettingCodes except the thirteenth code, which is 10 here and 0 there.
constexpr Codes kOtherCodes = {12, 0, 159, 160, 160, 160, 160, 160, 160, 33, 159, 1, 10, 4};
// An indicator intensity of 0, which is no setting.
constexpr Codes kNoSettingCodes = {12, 0, 159, 160, 160, 160, 160, 160, 160, 33, 159, 1, 0, 4};

// Builds a JSON array of the 14 codes as numbers, in order. This is the form each entry's "before"
// field takes in the journals written below.
QJsonValue json_codes(const Codes& codes) {
  QJsonArray values;
  for (const std::uint8_t code : codes) values.append(code);
  return values;
}

// Builds a single compact journal line for a finished write. Passing a null QJsonValue gives
// "before":null, which is how entries 42 and 40 are built as entries with no backup. Compact
// output keeps each entry on its own line of the file.
std::string entry_line(int id, const QJsonValue& before, const char* panel_name) {
  QJsonObject made{{"id", id},
                   {"command", "write"},
                   {"result", "done"},
                   {"before", before},
                   {"panel_name", panel_name}};
  return QJsonDocument(made).toJson(QJsonDocument::Compact).toStdString();
}

// The lines of `text` that name a value that is no setting.
std::vector<std::string> not_setting_lines(const std::string& text) {
  // Keeps the matching lines in order. Text with no match gives an empty vector, so two runs that
  // warn about nothing compare equal.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find("NOT A SETTING") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Gives each test its own temporary folder and journal path inside it.
class LogBackup : public ::testing::Test {
 protected:
  std::string at(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  // Starts from an empty environment and sets only KVT_JOURNAL, which points kvt at the journal
  // under test or, with "off", turns it off.
  QProcessEnvironment journal_env(const std::string& journal) const {
    QProcessEnvironment env;
    env.insert("KVT_JOURNAL", QString::fromStdString(journal));
    return env;
  }

  QTemporaryDir dir;
  // Initialised through at(), which reads dir. This works only because dir is declared, and so
  // constructed, before this member.
  const std::string journal = at("journal.jsonl");
};

struct SavedCase {
  const char* name;
  Codes before;
  const char* panel_name;
};

// Makes gtest print the case name rather than the struct's raw bytes.
void PrintTo(const SavedCase& c, std::ostream* out) { *out << c.name; }

class BackupSaved : public LogBackup, public ::testing::WithParamInterface<SavedCase> {};

// The file that read -o saves from a panel holding c.before is the reference. The log --before
// output for an entry with the same bytes must match it byte for byte and give the same NOT A
// SETTING warnings.
TEST_P(BackupSaved, IsTheFileReadOWouldSave) {
  const SavedCase& c = GetParam();
  sim::PanelSimulator sim({}, testing::panel_holding(c.before));
  const std::string read_file = at("read.kvc");
  const auto read = run_kvt({"read", "--port", QString::fromStdString(sim.device()), "--name",
                             c.panel_name, "-o", QString::fromStdString(read_file)});
  ASSERT_EQ(read.exit_code, 0) << read.err;

  // Entry 41 among others: the backup of another write, and one that kept none.
  std::ofstream(journal, std::ios::binary)
      << entry_line(40, json_codes(testing::kWorkedCodes), "HALL") << '\n'
      << entry_line(41, json_codes(c.before), c.panel_name) << '\n'
      << entry_line(42, QJsonValue(), "LOBBY 2") << '\n';
  const std::string saved_file = at("saved.kvc");
  const auto saved =
      run_kvt({"log", "--entry", "41", "--before", "-o", QString::fromStdString(saved_file)},
              journal_env(journal));
  EXPECT_EQ(saved.exit_code, 0) << saved.err;
  // The backup goes only to the -o file, not to standard output.
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(file_bytes(saved_file), file_bytes(read_file));
  EXPECT_EQ(not_setting_lines(saved.err), not_setting_lines(read.err)) << saved.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupSaved,
                         ::testing::Values(SavedCase{"Named", kOtherCodes, "LOBBY 2"},
                                           SavedCase{"ValueNoSetting", kNoSettingCodes, "HALL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is saved, and the entry asked for is named, exit 2.
struct RefusedCase {
  const char* name;
  const char* entry;
  // The placeholders are filled in at run time, because both paths lie in a temporary folder.
  std::string said;  // "@" standing for the journal, "%" for the file not saved
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class BackupRefused : public LogBackup, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BackupRefused, SavesNothing) {
  // Copies the 14 codes and nulls the sixth. Entry 41 then keeps a backup with a hole in it, which
  // must be refused like no backup at all.
  QJsonArray cut_short = json_codes(kOtherCodes).toArray();
  cut_short[5] = QJsonValue();
  // The third line has no id, so --entry 0 must not find it.
  std::ofstream(journal, std::ios::binary) << entry_line(40, QJsonValue(), "LOBBY 2") << '\n'
                                           << entry_line(41, cut_short, "LOBBY 2") << '\n'
                                           << "{\"command\":\"write\",\"before\":"
                                           << QJsonDocument(json_codes(kOtherCodes).toArray())
                                                  .toJson(QJsonDocument::Compact)
                                                  .toStdString()
                                           << "}\n";
  const std::string output = at("old.kvc");
  const auto result = run_kvt(
      {"log", "--entry", GetParam().entry, "--before", "-o", QString::fromStdString(output)},
      journal_env(journal));
  EXPECT_EQ(result.exit_code, 2);
  std::string said = "kvt-config: " + GetParam().said + "\n";
  // Replaces only the first '@' and the first '%'; each expected message holds at most one of
  // each.
  if (const auto place = said.find('@'); place != std::string::npos) {
    said.replace(place, 1, journal);
  }
  if (const auto place = said.find('%'); place != std::string::npos) {
    said.replace(place, 1, output);
  }
  EXPECT_EQ(result.err, said);
  // A refused request must not leave even an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupRefused,
    ::testing::Values(
        RefusedCase{"NoSuchEntry", "43", "THE JOURNAL @ HAS NO ENTRY 43."},
        // An entry of an older version has no id, so no number reaches it.
        RefusedCase{"EntryWithoutId", "0", "THE JOURNAL @ HAS NO ENTRY 0."},
        RefusedCase{"NoBackupKept", "40",
                    "ENTRY 40 KEPT NO BACKUP OF THE SWITCH PANEL (NOT A WRITE, OR WRITTEN WITH "
                    "--no-backup); % WAS NOT SAVED."},
        RefusedCase{"BackupCutShort", "41",
                    "ENTRY 41 KEPT NO BACKUP OF THE SWITCH PANEL (NOT A WRITE, OR WRITTEN WITH "
                    "--no-backup); % WAS NOT SAVED."}),
    [](const auto& info) { return std::string(info.param.name); });

// With KVT_JOURNAL=off, no journal file is involved at all; the request still exits 2 and creates
// no output.
TEST_F(LogBackup, AJournalTurnedOffHasNoEntry) {
  const auto result =
      run_kvt({"log", "--entry", "1", "--before", "-o", QString::fromStdString(at("old.kvc"))},
              journal_env("off"));
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err, "kvt-config: THE JOURNAL IS TURNED OFF (KVT_JOURNAL=off)\n");
  EXPECT_FALSE(std::filesystem::exists(at("old.kvc")));
}

}  // namespace
}  // namespace kvt
