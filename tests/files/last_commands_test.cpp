// The handover report's view of the journal: each file's last write and comparison, matched by
// the file's content, older entries without a hash by name or by device and inode.

#include "commands/last_commands.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/content_hash.h"

namespace kvt {
namespace {

// A site folder: v3.kvc and v4.kvc of different content, current.kvc a link to v3.kvc.
class LastCommandsOf : public ::testing::Test {
 protected:
  LastCommandsOf() {
    std::ofstream(at("v3.kvc"), std::ios::binary) << "version 3";
    std::ofstream(at("v4.kvc"), std::ios::binary) << "version 4";
    std::filesystem::create_symlink(at("v3.kvc"), at("current.kvc"));
  }
  std::string at(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
  }
  // An entry of `command` at `hour` o'clock, naming `file`, with the hash of `content_of`'s
  // bytes when given (an entry from an older version has none).
  QJsonObject entry(const char* command, int hour, const std::string& file,
                    const std::optional<std::string>& content_of) const {
    QJsonObject made{{"command", command},
                     {"time", QString::asprintf("2026-12-11T%02d:00:00+01:00", hour)},
                     {"result", "done"},
                     {"port", "/dev/ttyUSB0"},
                     {"file", QString::fromStdString(file)}};
    if (content_of) made.insert("file_sha256", QString::fromStdString(*file_sha256(*content_of)));
    return made;
  }
  LastCommands of(const std::string& name) { return index.of(at(name), file_sha256(at(name))); }
  static std::string hour_of(const std::optional<LastCommand>& command) {
    return command ? command->time.substr(11, 2) : "none";
  }

  QTemporaryDir dir;
  LastCommandsIndex index;
};

TEST_F(LastCommandsOf, TheLatestOfEachCommandOfTheSameContent) {
  index.add(entry("write", 9, at("v3.kvc"), at("v3.kvc")));
  index.add(entry("verify", 10, at("v3.kvc"), at("v3.kvc")));
  index.add(entry("write", 11, at("v3.kvc"), at("v3.kvc")));
  index.add(entry("read", 12, at("v3.kvc"), at("v3.kvc")));
  const LastCommands last = of("v3.kvc");
  EXPECT_EQ(hour_of(last.write), "11");
  EXPECT_EQ(hour_of(last.verify), "10");
  EXPECT_FALSE(last.changed_since_write);
}

// A file renamed or copied keeps its history: the content is what was written.
TEST_F(LastCommandsOf, ARenamedFileKeepsItsHistory) {
  index.add(entry("write", 9, "/old/place/lobby.kvc", at("v3.kvc")));
  EXPECT_EQ(hour_of(of("v3.kvc").write), "09");
}

// current.kvc was written while it led to v3.kvc, then pointed at v4.kvc.
TEST_F(LastCommandsOf, ALinkPointedElsewhereDoesNotInheritTheWrites) {
  index.add(entry("write", 9, at("current.kvc"), at("v3.kvc")));
  std::filesystem::remove(at("current.kvc"));
  std::filesystem::create_symlink(at("v4.kvc"), at("current.kvc"));
  EXPECT_EQ(hour_of(of("v3.kvc").write), "09");
  EXPECT_EQ(hour_of(of("v4.kvc").write), "none");
  EXPECT_FALSE(of("v4.kvc").changed_since_write);
  EXPECT_EQ(hour_of(of("current.kvc").write), "none");
  EXPECT_TRUE(of("current.kvc").changed_since_write);
}

TEST_F(LastCommandsOf, AFileChangedSinceItsWriteIsSaidSo) {
  index.add(entry("write", 9, at("v4.kvc"), at("v3.kvc")));
  index.add(entry("verify", 10, at("v4.kvc"), at("v3.kvc")));
  const LastCommands last = of("v4.kvc");
  EXPECT_EQ(hour_of(last.write), "none");
  EXPECT_EQ(hour_of(last.verify), "none");
  EXPECT_TRUE(last.changed_since_write);
}

// Entries of an older version know the file by its name, or by device and inode through a link
// or a second name; the later entry wins whichever way it matched.
TEST_F(LastCommandsOf, EntriesWithoutAHashMatchByNameOrIdentity) {
  index.add(entry("write", 9, at("v3.kvc"), std::nullopt));
  index.add(entry("verify", 10, at("current.kvc"), std::nullopt));
  index.add(entry("verify", 11, at("v4.kvc"), std::nullopt));
  const LastCommands last = of("v3.kvc");
  EXPECT_EQ(hour_of(last.write), "09");
  EXPECT_EQ(hour_of(last.verify), "10");

  index.add(entry("write", 12, at("v4.kvc"), at("v3.kvc")));
  EXPECT_EQ(hour_of(of("v3.kvc").write), "12");
}

}  // namespace
}  // namespace kvt
