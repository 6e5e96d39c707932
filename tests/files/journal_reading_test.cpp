// Reading the journal back: each kind of damage told apart and told once per run of lines, lines
// read whole across the pieces a file is read in, and a reading that stops when asked.

#include "commands/journal_reading.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace kvt {
namespace {

// What a reading met, in order: "entry <id>", or "<first>-<last> <damage>".
std::vector<std::string> met_in(const std::string& path, int stop_after_pieces = -1) {
  // The reading is turned into strings so that one EXPECT_EQ compares the whole sequence, order
  // included.
  std::vector<std::string> met;
  // With stop_after_pieces 1 the stop callback first sees 0 >= 1, false, then 1 >= 1, true: the
  // reading is asked to stop the second time it asks. With -1 the && stops before pieces++, so it
  // is never asked to stop.
  int pieces = 0;
  const JournalEnd end = read_journal(
      path, {[&](const QJsonObject& entry, std::string_view) {
               met.push_back("entry " + std::to_string(entry["id"].toInteger()));
             },
             [&](const DamagedLines& lines) {
               // The kind goes in as its integer value, so these strings match those built by
               // damage() below.
               met.push_back(std::to_string(lines.first) + "-" + std::to_string(lines.last) + " " +
                             std::to_string(static_cast<int>(lines.damage)));
             },
             {},
             [&] { return stop_after_pieces >= 0 && pieces++ >= stop_after_pieces; }});
  // Only a stopped end leaves a mark; any other end adds nothing.
  if (end == JournalEnd::Stopped) met.push_back("stopped");
  return met;
}

std::string damage(int first, int last, LineDamage kind) {
  return std::to_string(first) + "-" + std::to_string(last) + " " +
         std::to_string(static_cast<int>(kind));
}

// entry_line(3) is {"id":3,"pad":""}, 17 bytes; each unit of padding adds one 'p', so a one-digit
// id gives 17 + padding bytes.
std::string entry_line(int id, std::size_t padding = 0) {
  return "{\"id\":" + std::to_string(id) + ",\"pad\":\"" + std::string(padding, 'p') + "\"}";
}

struct DamageCase {
  const char* name;
  std::string between;  // the lines between entry 1 and entry 2
  std::vector<std::string> met;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class JournalDamage : public ::testing::TestWithParam<DamageCase> {
 protected:
  QTemporaryDir dir;
};

TEST_P(JournalDamage, IsToldApartFromTheEntriesAround) {
  const std::string path = dir.filePath("journal.jsonl").toStdString();
  std::ofstream(path, std::ios::binary) << entry_line(1) << '\n'
                                        << GetParam().between << entry_line(2) << '\n';
  std::vector<std::string> expected{"entry 1"};
  expected.insert(expected.end(), GetParam().met.begin(), GetParam().met.end());
  expected.push_back("entry 2");
  EXPECT_EQ(met_in(path), expected);
}

// The padding that makes entry_line(3, kLongest.size()) exactly kLongestJournalLine bytes before
// its '\n': EntryJustWithin reads it as an entry, and EntryOverALine, one 'p' more, as too long.
const std::string kLongest(kLongestJournalLine - entry_line(3).size(), 'p');

INSTANTIATE_TEST_SUITE_P(
    Cases, JournalDamage,
    ::testing::Values(
        DamageCase{"Blank", "\n", {damage(2, 2, LineDamage::Blank)}},
        DamageCase{"BlanksAsOneRun", "\n \t\r\n\n", {damage(2, 4, LineDamage::Blank)}},
        DamageCase{"NotUtf8", "{\"panel_name\":\"\xff\"}\n", {damage(2, 2, LineDamage::NotUtf8)}},
        DamageCase{
            "OverlongUtf8", "{\"panel_name\":\"\xc0\xaf\"}\n", {damage(2, 2, LineDamage::NotUtf8)}},
        DamageCase{"Garbage", "garbage\n", {damage(2, 2, LineDamage::NotJson)}},
        DamageCase{"NulsBeforeAnEntry",
                   std::string(100, '\0') + entry_line(9) + "\n",
                   {damage(2, 2, LineDamage::NotJson)}},
        DamageCase{"TwoEntriesOnALine",
                   entry_line(8) + entry_line(9) + "\n",
                   {damage(2, 2, LineDamage::NotJson)}},
        DamageCase{"AnArray", "[1,2,3]\n", {damage(2, 2, LineDamage::NotAnEntry)}},
        // A power loss cut the line, and the next entry started a line of its own.
        DamageCase{"CutThenFollowed", "{\"id\":3,\"comm\n", {damage(2, 2, LineDamage::CutShort)}},
        DamageCase{"KindsOneAfterAnother",
                   "\n[1]\n[2]\nx\n",
                   {damage(2, 2, LineDamage::Blank), damage(3, 4, LineDamage::NotAnEntry),
                    damage(5, 5, LineDamage::NotJson)}},
        DamageCase{"NulRunOverALine",
                   std::string(kLongestJournalLine + 1, '\0') + "\n",
                   {damage(2, 2, LineDamage::TooLong)}},
        DamageCase{"EntryOverALine",
                   entry_line(3, kLongest.size() + 1) + "\n",
                   {damage(2, 2, LineDamage::TooLong)}},
        DamageCase{"EntryJustWithin", entry_line(3, kLongest.size()) + "\n", {"entry 3"}},
        DamageCase{
            "ControlCharacterInAString", "{\"id\":4,\"panel_name\":\"a\x01\x1b\"}\n", {"entry 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last line without its line end was cut short, even where what arrived is a whole object.
TEST(JournalReading, ALastLineWithoutItsEndIsCutShort) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("journal.jsonl").toStdString();
  std::ofstream(path, std::ios::binary) << entry_line(1) << '\n' << entry_line(2);
  EXPECT_EQ(met_in(path),
            (std::vector<std::string>{"entry 1", damage(2, 2, LineDamage::CutShort)}));
}

// Lines are read whole wherever the pieces a file is read in begin and end.
TEST(JournalReading, LinesAcrossPiecesAreReadWhole) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("journal.jsonl").toStdString();
  std::ofstream out(path, std::ios::binary);
  std::vector<std::string> expected;
  for (int id = 1; id <= 400; ++id) {
    // Padding of id * 37 % 1500 makes the lengths vary, e.g. id 41 gives 1517 % 1500 = 17, so line
    // ends fall at many places within the pieces.
    out << entry_line(id, static_cast<std::size_t>(id * 37 % 1500)) << '\n';
    expected.push_back("entry " + std::to_string(id));
  }
  // The last line is exactly kLongestJournalLine bytes, so the longest line allowed must also come
  // through whole.
  out << entry_line(401, kLongestJournalLine - entry_line(401).size()) << '\n';
  expected.push_back("entry 401");
  out.close();
  EXPECT_EQ(met_in(path), expected);
}

TEST(JournalReading, StopsWhenAsked) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("journal.jsonl").toStdString();
  std::ofstream out(path, std::ios::binary);
  for (int id = 1; id <= 400; ++id) out << entry_line(id, 1000) << '\n';
  out.close();
  // Each line is over 1000 bytes, so fewer than 200 entries before "stopped" shows the reading
  // ended early instead of running through all 400.
  const std::vector<std::string> met = met_in(path, 1);
  ASSERT_FALSE(met.empty());
  EXPECT_EQ(met.back(), "stopped");
  EXPECT_LT(met.size(), 200u);
}

TEST(JournalReading, NoFileIsNoJournal) {
  QTemporaryDir dir;
  // With no file there is nothing to read, so empty callbacks are enough.
  EXPECT_EQ(read_journal(dir.filePath("journal.jsonl").toStdString(), JournalReading{}),
            JournalEnd::NoJournal);
}

}  // namespace
}  // namespace kvt
