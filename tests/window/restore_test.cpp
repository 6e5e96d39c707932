// RESTORE THE SWITCH PANEL...: a write taken back from the window, from the backup its journal
// entry kept, after a question naming it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "journal_entries.h"
#include "right_click.h"
#include "sim_harness.h"
#include "tests/window/counting_form.h"
#include "worked_example.h"
#include "worked_panel.h"

namespace kvt {
namespace {

// What the panel held before the worked example was written into it.
constexpr std::array<std::uint8_t, 14> kHeldBeforeTheWrite = {0, 5, 0,   0, 0, 0, 0,
                                                              0, 0, 159, 0, 0, 7, 7};

// The worked example written from a shown window into a simulated panel that held other codes,
// with a journal of the test's own.
class WindowRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("KVT_JOURNAL", journal.c_str());
    sim.emplace(std::vector<std::string>{}, testing::panel_holding(kHeldBeforeTheWrite));
    sim->use_as_serial_port();
    form.load();
    form.show();
    std::ofstream(example, std::ios::binary) << testing::kWorkedExampleLine;
    form.open_file(example);
    form.findChild<QAbstractButton*>(QStringLiteral("WRITE_CONFIG"))->click();
    ASSERT_EQ(form.text(1), "SWITCH PANEL HAS BEEN PROGRAMMED");
  }
  void TearDown() override {
    qunsetenv("KVT_SERIAL_PORT");
    qputenv("KVT_JOURNAL", "off");
  }

  // Chooses RESTORE THE SWITCH PANEL... in the context menu and waits for the command's end.
  void restore() {
    const std::size_t asked = form.recorder().choices().size();
    ASSERT_TRUE(
        testing::choose_in_context_menu(form, QStringLiteral("RESTORE THE SWITCH PANEL...")));
    // Queued behind the menu, it runs once the menu has gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.recorder().choices().size() > asked; }, 10000));
    auto& read = *form.findChild<QAbstractButton*>(QStringLiteral("READ_CONFIG"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return read.isEnabled(); }, 10000));
  }

  std::vector<std::uint8_t> panel_codes() {
    const sim::PanelMemory memory = sim->memory();
    return {memory.begin(), memory.begin() + 14};
  }

  QTemporaryDir dir;
  const std::string journal = dir.filePath("journal.jsonl").toStdString();
  const std::string example = dir.filePath("lobby.kvc").toStdString();
  std::optional<sim::PanelSimulator> sim;
  testing::CountingForm1 form;
};

TEST_F(WindowRestore, PutsBackWhatThePanelHeldAfterAskingByName) {
  form.recorder().answer_choice(0);
  form.recorder().answer_confirm(true);
  restore();

  const auto& choices = form.recorder().choices();
  ASSERT_EQ(choices.size(), 1u);
  ASSERT_EQ(choices[0].items.size(), 1u);
  const std::string& item = choices[0].items[0];
  EXPECT_TRUE(item.starts_with("1  ")) << item;
  EXPECT_NE(item.find("  LOBBY 2  lobby.kvc"), std::string::npos) << item;
  ASSERT_EQ(form.recorder().confirmations().size(), 1u);
  EXPECT_NE(form.recorder().confirmations()[0].text.find(item), std::string::npos);

  EXPECT_EQ(panel_codes(),
            std::vector<std::uint8_t>(kHeldBeforeTheWrite.begin(), kHeldBeforeTheWrite.end()));
  EXPECT_EQ(form.text(1), "SWITCH PANEL HAS BEEN PROGRAMMED");
  const std::vector<QJsonObject> entries = testing::journal_entries(journal);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1]["command"].toString(), "restore");
  EXPECT_EQ(entries[1]["restores"].toInt(), 1);
  QJsonArray worked;
  for (const std::uint8_t code : testing::kWorkedCodes) worked.append(code);
  EXPECT_EQ(entries[1]["before"].toArray(), worked);
}

// CANCEL at the question, or no choice at all, leaves the panel as it is: nothing is sent.
TEST_F(WindowRestore, SendsNothingWhenNotConfirmed) {
  const std::size_t frames = sim->frames().size();
  form.recorder().answer_choice(0);
  form.recorder().answer_confirm(false);
  restore();
  restore();

  EXPECT_EQ(form.recorder().confirmations().size(), 1u);
  EXPECT_EQ(sim->frames().size(), frames);
  EXPECT_EQ(testing::journal_entries(journal).size(), 1u);
}

}  // namespace
}  // namespace kvt
