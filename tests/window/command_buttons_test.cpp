// Each command button runs its own command: pressed by its name, it starts the command its
// caption promises, whatever order the buttons are built in.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_texts.h"
#include "tests/window/counting_form.h"
#include "worked_example.h"

namespace kvt {
namespace {

using testing::RecordingDialogs;

// The window with every status text it shows noted, in order.
class StatusNotingForm1 : public testing::CountingForm1 {
 public:
  void set_status_text(const std::string& text) override {
    status_texts.push_back(text);
    CountingForm1::set_status_text(text);
  }
  std::vector<std::string> status_texts;
};

struct ButtonCase {
  const char* button;
  // How the command starts: the file chooser it asks for, or the first text of the status box.
  std::string_view starts_with;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.button; }

// The worked example, complete and named, opened in a window whose port is a device that is not
// there: the panel commands start and stop at the port, the file commands stop at the chooser.
class PressedButton : public ::testing::TestWithParam<ButtonCase> {
 protected:
  void SetUp() override {
    qputenv("KVT_SERIAL_PORT", dir.filePath("no-such-port").toLocal8Bit());
    form.load();
    const std::string file = dir.filePath("LOBBY 2.kvc").toStdString();
    std::ofstream(file, std::ios::binary) << testing::kWorkedExampleLine;
    form.open_file(file);
    form.status_texts.clear();
  }
  void TearDown() override { qunsetenv("KVT_SERIAL_PORT"); }

  std::string how_the_command_started() {
    const auto& requests = form.recorder().requests();
    if (!requests.empty()) {
      return requests.front().kind == RecordingDialogs::ChooserKind::Open ? "the open chooser"
                                                                          : "the save chooser";
    }
    return form.status_texts.empty() ? "nothing" : form.status_texts.front();
  }

  QTemporaryDir dir;
  StatusNotingForm1 form;
};

TEST_P(PressedButton, RunsItsOwnCommand) {
  form.findChild<QAbstractButton*>(GetParam().button)->click();
  EXPECT_EQ(how_the_command_started(), GetParam().starts_with);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressedButton,
                         ::testing::Values(ButtonCase{"READ_CONFIG", command_texts::kStartRead},
                                           ButtonCase{"WRITE_CONFIG", command_texts::kStartWrite},
                                           ButtonCase{"READ_FILE", "the open chooser"},
                                           ButtonCase{"WRITE_FILE", "the save chooser"}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace kvt
