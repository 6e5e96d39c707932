// The backup every write takes: what the panel held, read in the same exchange before the first
// write frame, and a restore that puts such bytes back exactly.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands/panel_commands.h"
#include "fake_serial_port.h"
#include "link/frames.h"
#include "link/panel_link.h"
#include "model/editor_events.h"
#include "model/headless_controls.h"
#include "model/switch_rows.h"
#include "model/tables.h"
#include "recording_dialogs.h"
#include "recording_status_box.h"

namespace {

using Answer = FakeSerialPort::Answer;
using kvt::Backup;
using kvt::ConfigurationBytes;

// What a panel of an older site holds; 200 at address 12 is no setting, but it is what the panel
// holds, and a backup keeps it so.
const ConfigurationBytes kHeld = {12, 0, 159, 160, 160, 160, 160, 160, 160, 160, 159, 1, 200, 4};
// What a window with every switch on N/A writes.
const ConfigurationBytes kNaWindow = {160, 160, 160, 160, 160, 160, 160,
                                      160, 160, 160, 159, 0,   10,  10};

std::string reply_for(std::int16_t value) {
  char reply[16];
  std::snprintf(reply, sizeof reply, "%03d0D", value);
  return reply;
}

// The wake-up and the model byte, then the panel's backup reads answered from `held`, then
// every write of `written` acknowledged and read back.
std::vector<Answer> panel_holding(const ConfigurationBytes& held, const ConfigurationBytes& written,
                                  bool backup = true) {
  std::vector<Answer> answers{{kAck}, {"0690D"}};
  if (backup) {
    for (const std::int16_t value : held) answers.push_back({reply_for(value)});
  }
  for (const std::int16_t value : written) {
    answers.push_back({kAck});
    answers.push_back({reply_for(value)});
  }
  return answers;
}

// The frames of a write's exchange: the backup's reads (when taken), then the writes.
std::vector<std::string> frames_of(const ConfigurationBytes& written, bool backup) {
  std::vector<std::string> frames{"A", kvt::read_frame(63)};
  for (std::int16_t address = 0; backup && address < 14; ++address) {
    frames.push_back(kvt::read_frame(address));
  }
  for (std::int16_t address = 0; address < 14; ++address) {
    frames.push_back(kvt::write_frame(address, written[static_cast<std::size_t>(address)]));
    frames.push_back(kvt::read_frame(address));
  }
  return frames;
}

class WriteBackup : public ::testing::Test {
 protected:
  WriteBackup() {
    kvt::load_handling(config, controls);
    for (int k = 1; k <= kvt::kSwitchCount; ++k) {
      controls.select(kvt::module_list(k), kvt::kNaPosition);
    }
  }

  void script(std::vector<Answer> answers) {
    port = std::make_unique<FakeSerialPort>(std::move(answers));
    link = std::make_unique<kvt::PanelLink>(*port);
  }

  kvt::PanelConfig config;
  kvt::testing::RecordingDialogs dialogs;
  kvt::HeadlessControls controls{config, dialogs};
  kvt::testing::RecordingStatusBox status;
  std::unique_ptr<FakeSerialPort> port;
  std::unique_ptr<kvt::PanelLink> link;
};

TEST_F(WriteBackup, ReadsEveryByteBeforeTheFirstWriteFrame) {
  script(panel_holding(kHeld, kNaWindow));
  const kvt::PanelWrite write = kvt::write_config(config, controls, status, *link, "/dev/ttyS0");

  EXPECT_EQ(write.end, kvt::CommandEnd::Done);
  EXPECT_EQ(port->sent, frames_of(kNaWindow, true));
  ASSERT_TRUE(write.before);
  for (std::size_t address = 0; address < kHeld.size(); ++address) {
    EXPECT_EQ((*write.before)[address], kHeld[address]) << "address " << address;
  }
}

TEST_F(WriteBackup, IsSkippedWhenAskedSo) {
  script(panel_holding(kHeld, kNaWindow, false));
  const kvt::PanelWrite write =
      kvt::write_config(config, controls, status, *link, "/dev/ttyS0", Backup::Skip);

  EXPECT_EQ(write.end, kvt::CommandEnd::Done);
  EXPECT_EQ(port->sent, frames_of(kNaWindow, false));
  EXPECT_FALSE(write.before);
}

// A restore writes the bytes it is given as they are, after a backup of its own.
TEST_F(WriteBackup, RestoreWritesTheKeptBytesAsTheyAre) {
  script(panel_holding(kNaWindow, kHeld));
  const kvt::PanelWrite restore = kvt::restore_panel(kHeld, dialogs, status, *link, "/dev/ttyS0");

  EXPECT_EQ(restore.end, kvt::CommandEnd::Done);
  EXPECT_EQ(port->sent, frames_of(kHeld, true));
  ASSERT_TRUE(restore.before);
  EXPECT_EQ((*restore.before)[0], 160);
  EXPECT_EQ(status.text, "SWITCH PANEL HAS BEEN PROGRAMMED");
}

}  // namespace
