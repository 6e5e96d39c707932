// The window's READ and WRITE in the journal: one entry each, checked against what the simulated
// panel holds and took in, and a journal that cannot be written, said once in a message box.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/content_hash.h"
#include "journal_entries.h"
#include "recording_dialogs.h"
#include "sim_harness.h"
#include "window/form1.h"
#include "worked_example.h"
#include "worked_panel.h"

namespace kvt {
namespace {

using sim::PanelSimulator;
using testing::journal_entries;
using testing::kWorkedCodes;
using testing::panel_holding;
using testing::RecordingDialogs;

constexpr std::array<std::uint8_t, 14> kCodesBefore = {0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

QJsonArray codes_of(const sim::PanelMemory& memory, bool without_bl_mr = false) {
  QJsonArray codes;
  for (int address = 0; address < 14; ++address) {
    codes.append(without_bl_mr && address == 10 ? QJsonValue(QJsonValue::Null)
                                                : QJsonValue(memory[address]));
  }
  return codes;
}

// A window with the worked example open, its port 1 a simulated panel holding other codes, and
// a journal of the test's own.
class WindowJournal : public ::testing::Test {
 protected:
  void start(const std::vector<std::string>& options = {}) {
    sim = std::make_unique<PanelSimulator>(options, panel_holding(kCodesBefore));
    sim->use_as_serial_port();
    std::ofstream(file, std::ios::binary) << testing::kWorkedExampleLine;
    dialogs = new RecordingDialogs;
    form = std::make_unique<Form1>(std::unique_ptr<Dialogs>(dialogs));
    form->load();
    form->open_file(file);
  }
  void TearDown() override {
    qunsetenv("KVT_SERIAL_PORT");
    qputenv("KVT_JOURNAL", "off");
  }
  void use_journal(const std::string& path) { qputenv("KVT_JOURNAL", path.c_str()); }
  void press(const char* name) { form->findChild<QAbstractButton*>(name)->click(); }
  std::optional<int> highest_write_frame() const {
    std::optional<int> highest;
    for (const std::string& frame : sim->frames()) {
      if (frame.starts_with("53")) highest = std::stoi(frame.substr(6, 2), nullptr, 16);
    }
    return highest;
  }

  QTemporaryDir dir;
  const std::string journal = dir.filePath("state/journal.jsonl").toStdString();
  const std::string file = dir.filePath("lobby.kvc").toStdString();
  std::unique_ptr<PanelSimulator> sim;
  RecordingDialogs* dialogs = nullptr;  // owned by the window
  std::unique_ptr<Form1> form;
};

TEST_F(WindowJournal, AWriteAndAReadLeaveOneEntryEach) {
  use_journal(journal);
  start();
  press("WRITE_CONFIG");
  press("READ_CONFIG");

  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 2u);
  const QJsonArray memory = codes_of(sim->memory());
  QJsonArray worked;
  for (const std::uint8_t code : kWorkedCodes) worked.append(code);
  ASSERT_EQ(memory, worked);

  const QJsonObject& write = entries[0];
  EXPECT_EQ(write["command"].toString(), "write");
  EXPECT_EQ(write["from"].toString(), "window");
  EXPECT_EQ(write["port"].toString().toStdString(), sim->device());
  EXPECT_EQ(write["result"].toString(), "done");
  EXPECT_EQ(write["message"].toString(), "SWITCH PANEL HAS BEEN PROGRAMMED");
  EXPECT_EQ(write["file"].toString().toStdString(), file);
  EXPECT_EQ(write["panel_name"].toString(), "LOBBY 2");
  EXPECT_EQ(write["bytes"].toArray(), memory);
  EXPECT_TRUE(write["written_up_to"].isNull());
  // What the panel held before, kept so that the write can be taken back; the file by its
  // content, whatever its name.
  QJsonArray before;
  for (const std::uint8_t code : kCodesBefore) before.append(code);
  EXPECT_EQ(write["before"].toArray(), before);
  EXPECT_EQ(write["file_sha256"].toString().toStdString(),
            file_sha256(file).value_or("unreadable"));
  EXPECT_EQ(write["id"].toInt(), 1);

  // A read shows no file and empties the panel name; the BL/MR code it does not read.
  const QJsonObject& read = entries[1];
  EXPECT_EQ(read["command"].toString(), "read");
  EXPECT_EQ(read["from"].toString(), "window");
  EXPECT_EQ(read["result"].toString(), "done");
  EXPECT_EQ(read["message"].toString(), "SWITCH PANEL DATA READ SUCCESSFUL");
  EXPECT_TRUE(read["file"].isNull());
  EXPECT_TRUE(read["file_sha256"].isNull());
  EXPECT_TRUE(read["before"].isNull());
  EXPECT_EQ(read["id"].toInt(), 2);
  EXPECT_TRUE(read["panel_name"].isNull());
  EXPECT_EQ(read["bytes"].toArray(), codes_of(sim->memory(), true));
  EXPECT_FALSE(read["user"].toString().isEmpty());
  EXPECT_TRUE(dialogs->messages().empty());
}

// A write that fails after its first write frame names the highest address it sent, the one
// the panel took in last.
TEST_F(WindowJournal, AFailedWriteRecordsHowFarItCame) {
  use_journal(journal);
  start({"--wrong-readback", "5"});
  press("WRITE_CONFIG");

  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["result"].toString(), "failed");
  ASSERT_TRUE(highest_write_frame().has_value());
  EXPECT_EQ(entries[0]["written_up_to"].toInt(-1), *highest_write_frame());
  EXPECT_EQ(entries[0]["written_up_to"].toInt(-1), 5);
  EXPECT_EQ(entries[0]["message"].toString().toStdString(), form->text(1));
  // Only the bytes that went out: those after address 5 never reached the panel.
  const QJsonArray bytes = entries[0]["bytes"].toArray();
  ASSERT_EQ(bytes.size(), 14);
  for (int address = 0; address < 14; ++address) {
    EXPECT_EQ(bytes[address].isNull(), address > 5) << "address " << address;
  }
}

// An edited window writes what it shows, not the file it came from: the entry names the file
// but not its content, so the file keeps no write it did not receive.
TEST_F(WindowJournal, AnEditedWindowsWriteIsNotCreditedToItsFile) {
  use_journal(journal);
  start();
  form->set_ticked(false);
  press("WRITE_CONFIG");

  const std::vector<QJsonObject> entries = journal_entries(journal);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["file"].toString().toStdString(), file);
  EXPECT_TRUE(entries[0]["file_sha256"].isNull());
}

// The commands run as ever; the user learns once, after the first command, that the journal
// missed them.
TEST_F(WindowJournal, AnUnwritableJournalIsSaidOnceAndChangesNothing) {
  const std::string fifo = dir.filePath("fifo.jsonl").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  use_journal(fifo);
  start();
  press("WRITE_CONFIG");
  EXPECT_EQ(form->text(1), "SWITCH PANEL HAS BEEN PROGRAMMED");
  const std::vector<RecordingDialogs::Message> said{
      {"NOT RECORDED IN THE JOURNAL " + fifo + " (NOT A REGULAR FILE)", "JOURNAL"}};
  EXPECT_EQ(dialogs->messages(), said);
  press("READ_CONFIG");
  EXPECT_EQ(form->text(1), "SWITCH PANEL DATA READ SUCCESSFUL");
  EXPECT_EQ(dialogs->messages(), said);
  EXPECT_EQ(codes_of(sim->memory())[0], 12);
}

}  // namespace
}  // namespace kvt
