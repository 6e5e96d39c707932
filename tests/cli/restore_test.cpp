// The way back from a write on the command line: the backup every write keeps in its journal
// entry, restore putting it back into the simulated panel, and what restore refuses.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "journal_entries.h"
#include "kvt_process.h"
#include "sim_harness.h"
#include "worked_example.h"
#include "worked_panel.h"

namespace {

using kvt::sim::PanelSimulator;
using kvt::testing::journal_entries;
using kvt::testing::kWorkedCodes;
using kvt::testing::panel_holding;
using kvt::testing::run_kvt;

// What the panel holds before the first write: a panel from another site.
constexpr std::array<std::uint8_t, 14> kSiteCodes = {5,   6,   7,   160, 160, 160, 160,
                                                     160, 160, 159, 159, 0,   7,   7};
// The hall's file: the worked example with SW1 on module D, channel 4.
constexpr std::array<std::uint8_t, 14> kHallCodes = {33,  0,   159, 160, 160, 160, 160,
                                                     160, 160, 160, 159, 1,   10,  4};

QJsonArray codes(const std::array<std::uint8_t, 14>& values) {
  QJsonArray array;
  for (const std::uint8_t value : values) array.append(value);
  return array;
}

class Restore : public ::testing::Test {
 protected:
  Restore() {
    std::ofstream(lobby, std::ios::binary) << kvt::testing::kWorkedExampleLine;
    std::string hall_line = kvt::testing::kWorkedExampleLine;
    hall_line.replace(hall_line.find("12,"), 3, "33,");
    std::ofstream(hall, std::ios::binary) << hall_line;
    environment.insert("KVT_JOURNAL", QString::fromStdString(journal));
  }

  kvt::testing::ProcessResult kvt(QStringList arguments) {
    arguments << "--port" << QString::fromStdString(sim.device());
    return run_kvt(arguments, environment);
  }
  std::vector<std::uint8_t> panel() {
    const auto memory = sim.memory();
    return {memory.begin(), memory.begin() + 14};
  }
  static std::vector<std::uint8_t> as_vector(const std::array<std::uint8_t, 14>& values) {
    return {values.begin(), values.end()};
  }

  QTemporaryDir dir;
  const std::string journal = dir.filePath("journal.jsonl").toStdString();
  const std::string lobby = dir.filePath("lobby.kvc").toStdString();
  const std::string hall = dir.filePath("hall.kvc").toStdString();
  QProcessEnvironment environment;
  PanelSimulator sim{{}, panel_holding(kSiteCodes)};
};

// Lobby, then the hall by mistake: restoring the hall's write brings the lobby back, and the
// restore keeps a backup of its own.
TEST_F(Restore, PutsBackWhatTheWriteReplaced) {
  ASSERT_EQ(kvt({"write", QString::fromStdString(lobby)}).exit_code, 0);
  ASSERT_EQ(kvt({"write", QString::fromStdString(hall)}).exit_code, 0);
  ASSERT_EQ(panel(), as_vector(kHallCodes));

  const auto restored = kvt({"restore", "2"});
  EXPECT_EQ(restored.exit_code, 0) << restored.err;
  EXPECT_EQ(panel(), as_vector(kWorkedCodes));

  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["before"].toArray(), codes(kSiteCodes));
  EXPECT_EQ(entries[1]["before"].toArray(), codes(kWorkedCodes));
  EXPECT_EQ(entries[2]["command"].toString(), "restore");
  EXPECT_EQ(entries[2]["result"].toString(), "done");
  EXPECT_EQ(entries[2]["restores"].toInt(), 2);
  EXPECT_EQ(entries[2]["before"].toArray(), codes(kHallCodes));
  EXPECT_EQ(entries[2]["bytes"].toArray(), codes(kWorkedCodes));
  EXPECT_TRUE(entries[2]["file"].isNull());

  // A restore is a write like any other: it can be taken back too.
  EXPECT_EQ(kvt({"restore", "3"}).exit_code, 0);
  EXPECT_EQ(panel(), as_vector(kHallCodes));
}

// --no-backup reads nothing before the first write frame, and such a write cannot be taken
// back; nor can an entry that is not there.
TEST_F(Restore, RefusesWhatKeptNoBackup) {
  ASSERT_EQ(kvt({"write", "--no-backup", QString::fromStdString(lobby)}).exit_code, 0);
  const std::vector<std::string> frames = sim.frames();
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(frames[2].starts_with("53")) << "the first frame after the model read: " << frames[2];
  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0]["before"].isNull());

  struct Refusal {
    QStringList arguments;
    std::string said;
  };
  const Refusal refusals[] = {
      {{"restore", "1"}, "ENTRY 1 KEPT NO BACKUP OF THE SWITCH PANEL"},
      {{"restore", "7"}, "HAS NO ENTRY 7."},
      {{"restore", "0"}, "'0' is no entry"},
      {{"restore", "lobby.kvc"}, "'lobby.kvc' is no entry"},
  };
  for (const Refusal& refusal : refusals) {
    const auto result = kvt(refusal.arguments);
    EXPECT_EQ(result.exit_code, 2) << refusal.said;
    EXPECT_NE(result.err.find(refusal.said), std::string::npos) << result.err;
  }
  EXPECT_EQ(sim.frames().size(), frames.size()) << "a refused restore sent something";
  EXPECT_EQ(panel(), as_vector(kWorkedCodes));
}

}  // namespace
