// log on a journal as crashes, disks and hands leave it: each kind of damage named, output that
// any JSON parser takes, [] whenever nothing is printed, memory bounded whatever a line's length;
// and --file matching the file by its content.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/content_hash.h"
#include "kvt_process.h"
#include "strict_json.h"

namespace kvt {
namespace {

using std::string_literals::operator""s;
using testing::run_kvt;
using testing::StrictJson;

std::string entry_line(int id) {
  return "{\"command\":\"read\",\"id\":" + std::to_string(id) + "}";
}

// The ids of the entries a log --json printed, in order.
std::vector<int> ids_in(const std::string& json) {
  std::vector<int> ids;
  for (const QJsonValue& entry : QJsonDocument::fromJson(QByteArray::fromStdString(json)).array()) {
    ids.push_back(entry.toObject()["id"].toInt(-1));
  }
  return ids;
}

bool has_raw_control_character(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\n') || byte == 0x7f;
  });
}

class LogFixture : public ::testing::Test {
 protected:
  std::string at(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  testing::ProcessResult log(QStringList arguments, const std::string& journal) const {
    arguments.prepend("log");
    QProcessEnvironment env;
    env.insert("KVT_JOURNAL", QString::fromStdString(journal));
    return run_kvt(arguments, env);
  }

  QTemporaryDir dir;
};

// What lies between entry 1 and entry 2 of a journal, and the note it gives, "@" standing for
// the journal's path.
struct DamageCase {
  const char* name;
  std::string between;
  std::vector<int> ids;
  std::string note;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class LogOfDamage : public LogFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LogOfDamage, NamesItAndPrintsValidJson) {
  const std::string journal = at("journal.jsonl");
  std::ofstream(journal, std::ios::binary) << entry_line(1) << '\n'
                                           << GetParam().between << entry_line(2) << '\n';
  std::string note = GetParam().note;
  if (!note.empty()) {
    note = "kvt-config: " + note.replace(note.find('@'), 1, journal) + "\n";
  }

  const auto json = log({"--json"}, journal);
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(json.err, note);
  EXPECT_TRUE(StrictJson::valid(json.out)) << json.out;
  EXPECT_EQ(ids_in(json.out), GetParam().ids);

  const auto text = log({}, journal);
  EXPECT_EQ(text.err, note);
  EXPECT_FALSE(has_raw_control_character(text.out)) << text.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogOfDamage,
    ::testing::Values(
        // A crash can leave a run of NUL bytes where a line was being written.
        DamageCase{"NulRun",
                   std::string(70000, '\0') + "\n",
                   {1, 2},
                   "LINE 2 OF THE JOURNAL @: LONGER THAN 64 KiB; LEFT OUT"},
        DamageCase{"ShortNulRun",
                   std::string(300, '\0') + "\n",
                   {1, 2},
                   "LINE 2 OF THE JOURNAL @: NOT JSON; LEFT OUT"},
        DamageCase{"OverLongLine",
                   "{\"id\":3,\"message\":\"" + std::string(70000, 'm') + "\"}\n",
                   {1, 2},
                   "LINE 2 OF THE JOURNAL @: LONGER THAN 64 KiB; LEFT OUT"},
        DamageCase{"AnArray",
                   "[1,2,3]\n",
                   {1, 2},
                   "LINE 2 OF THE JOURNAL @: JSON, BUT NO ENTRY; LEFT OUT"},
        DamageCase{"NotUtf8",
                   "{\"id\":3,\"panel_name\":\"LOBBY \xe9\"}\n",
                   {1, 2},
                   "LINE 2 OF THE JOURNAL @: NOT UTF-8; LEFT OUT"},
        DamageCase{
            "BlankLines", "\n  \n", {1, 2}, "LINES 2 TO 3 OF THE JOURNAL @: BLANK; LEFT OUT"},
        DamageCase{
            "Garbage", "not an entry\n", {1, 2}, "LINE 2 OF THE JOURNAL @: NOT JSON; LEFT OUT"},
        DamageCase{"CutThenFollowed",
                   "{\"id\":3,\"command\":\"wri\n",
                   {1, 2},
                   "LINE 2 OF THE JOURNAL @: CUT SHORT; LEFT OUT"},
        // Entries the parser takes although other parsers would not: raw control characters
        // in a string, an escape JSON does not have, a number without its leading digit.
        DamageCase{"RawControlCharacters",
                   "{\"id\":5,\"panel_name\":\"A\x01\x1b[2J\t\x7f\",\"message\":\"\x00x\"}\n"s,
                   {1, 5, 2},
                   ""},
        DamageCase{"LenientJson", "{\"id\":6,\"message\":\"\\x\",\"n\":.5}\n", {1, 6, 2}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogFixture, ControlCharactersComeBackAsTheyWere) {
  const std::string journal = at("journal.jsonl");
  std::ofstream(journal, std::ios::binary) << "{\"id\":5,\"panel_name\":\"A\x01\x1b[2J\t\"}\n";
  const auto result = log({"--json"}, journal);
  ASSERT_TRUE(StrictJson::valid(result.out)) << result.out;
  const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).array();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].toObject()["panel_name"].toString(), "A\x01\x1b[2J\t");
}

// However long a damaged line, log holds no more of it than the longest line it keeps: a
// quarter of a gigabyte of NUL bytes is read under a limit far below that.
TEST_F(LogFixture, MemoryStaysBoundedOverAHugeDamagedLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under a data limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under a data limit";
#endif
#endif
  const std::string journal = at("journal.jsonl");
  {
    std::ofstream out(journal, std::ios::binary);
    out << entry_line(1) << '\n';
  }
  // A hole: NUL bytes that take no room on the disk.
  constexpr off_t kRun = 256 * 1024 * 1024;
  ASSERT_EQ(::truncate(journal.c_str(), kRun), 0);
  std::ofstream(journal, std::ios::binary | std::ios::app) << '\n' << entry_line(2) << '\n';

  QProcessEnvironment env;
  env.insert("KVT_JOURNAL", QString::fromStdString(journal));
  const auto result =
      testing::KvtProcess({"-c", "ulimit -d 65536 && exec \"$0\" log --json", KVT_CONFIG_PATH}, env,
                          std::nullopt, "/bin/sh")
          .finish();
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ids_in(result.out), (std::vector<int>{1, 2}));
  EXPECT_EQ(result.err,
            "kvt-config: LINE 2 OF THE JOURNAL " + journal + ": LONGER THAN 64 KiB; LEFT OUT\n");
}

// A stop signal ends log at once, its output still one JSON array; here one that came while the
// program was starting, before anything was read.
class LogStopped : public LogFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LogStopped, EndsAtOnceWithValidJson) {
  const std::string journal = at("journal.jsonl");
  std::ofstream(journal, std::ios::binary) << entry_line(1) << '\n';
  QProcessEnvironment env;
  env.insert("KVT_JOURNAL", QString::fromStdString(journal));
  const auto result =
      testing::KvtProcess({"log", "--json"}, env, std::nullopt, KVT_CONFIG_PATH, GetParam())
          .finish();
  EXPECT_FALSE(result.crashed);
  EXPECT_EQ(result.exit_code, 128 + GetParam()) << result.err;
  EXPECT_EQ(result.out, "[]\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, LogStopped, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// --json prints an array whatever the reason nothing is in it; standard error says the reason.
struct NothingCase {
  const char* name;
  const char* journal;  // "off", or a file in the test's folder, which "journal.jsonl" holds
  QStringList arguments;
  int exit_code;
  const char* said;  // "@" standing for the journal's path
};

void PrintTo(const NothingCase& c, std::ostream* out) { *out << c.name; }

class LogOfNothing : public LogFixture, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(LogOfNothing, PrintsAnEmptyArray) {
  const NothingCase& c = GetParam();
  std::ofstream(at("journal.jsonl"), std::ios::binary) << entry_line(1) << "\n[2]\n";
  const std::string journal = std::string(c.journal) == "off" ? "off" : at(c.journal);
  QStringList arguments{"--json"};
  arguments << c.arguments;
  const auto result = log(arguments, journal);
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  EXPECT_EQ(result.out, "[]\n");
  std::string said = c.said;
  for (auto place = said.find('@'); place != std::string::npos; place = said.find('@', place)) {
    said.replace(place, 1, journal);
  }
  EXPECT_EQ(result.err, said);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogOfNothing,
    ::testing::Values(
        NothingCase{
            "TurnedOff", "off", {}, 0, "kvt-config: THE JOURNAL IS TURNED OFF (KVT_JOURNAL=off)\n"},
        NothingCase{"NoJournal",
                    "state/journal.jsonl",
                    {},
                    0,
                    "kvt-config: NO JOURNAL AT @ (NOTHING RECORDED THERE YET)\n"},
        NothingCase{"NoneOfThatDay",
                    "journal.jsonl",
                    {"--since", "2030-01-01"},
                    0,
                    "kvt-config: LINE 2 OF THE JOURNAL @: JSON, BUT NO ENTRY; LEFT OUT\n"},
        NothingCase{"NoneAsked",
                    "journal.jsonl",
                    {"-n", "0"},
                    0,
                    "kvt-config: LINE 2 OF THE JOURNAL @: JSON, BUT NO ENTRY; LEFT OUT\n"},
        NothingCase{"NoSuchEntry",
                    "journal.jsonl",
                    {"--entry", "2"},
                    2,
                    "kvt-config: LINE 2 OF THE JOURNAL @: JSON, BUT NO ENTRY; LEFT OUT\n"
                    "kvt-config: THE JOURNAL @ HAS NO ENTRY 2.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal knows a file by its content: v3.kvc was written through the link current.kvc,
// which now leads to v4.kvc; lobby.kvc was written where it lay before it was moved here.
class LogByContent : public LogFixture {
 protected:
  void SetUp() override {
    std::ofstream(at("v3.kvc"), std::ios::binary) << "version 3";
    std::ofstream(at("v4.kvc"), std::ios::binary) << "version 4";
    std::ofstream(at("lobby.kvc"), std::ios::binary) << "lobby";
    std::filesystem::create_symlink(at("v3.kvc"), at("current.kvc"));
    std::ofstream(journal, std::ios::binary)
        << entry(1, at("current.kvc"), at("v3.kvc")) << '\n'
        << entry(2, "/srv/old-site/lobby.kvc", at("lobby.kvc")) << '\n';
    std::filesystem::remove(at("current.kvc"));
    std::filesystem::create_symlink(at("v4.kvc"), at("current.kvc"));
  }
  static std::string entry(int id, const std::string& file, const std::string& content_of) {
    const QJsonObject made{{"id", id},
                           {"command", "write"},
                           {"file", QString::fromStdString(file)},
                           {"file_sha256", QString::fromStdString(*file_sha256(content_of))}};
    return QJsonDocument(made).toJson(QJsonDocument::Compact).toStdString();
  }
  std::vector<int> ids_for(const std::string& name) const {
    return ids_in(log({"--json", "--file", QString::fromStdString(at(name))}, journal).out);
  }

  const std::string journal = at("journal.jsonl");
};

TEST_F(LogByContent, AFileKeepsItsHistoryUnderAnyName) {
  EXPECT_EQ(ids_for("v3.kvc"), std::vector<int>{1});
  EXPECT_EQ(ids_for("lobby.kvc"), std::vector<int>{2});
}

TEST_F(LogByContent, ALinkPointedElsewhereInheritsNothing) {
  EXPECT_EQ(ids_for("current.kvc"), std::vector<int>{});
  EXPECT_EQ(ids_for("v4.kvc"), std::vector<int>{});
}

}  // namespace
}  // namespace kvt
