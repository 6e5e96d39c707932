// The SHA-256 the journal knows a file's content by: the bytes as they are on disk, and nothing
// for what is no regular file.

#include "files/content_hash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace kvt {
namespace {

// One case of the parameterized test: a name, which gtest also uses as the test's suffix; a maker,
// which builds what to hash in the case's own folder and returns its path; and the lowercase hex
// digest expected, or nullopt where file_sha256 must give no hash at all.
struct HashCase {
  const char* name;
  std::function<std::string(const std::string& folder)> make;  // returns the path to hash
  std::optional<std::string> expected;
};

// Lets gtest show a case by its name instead of dumping the bytes of its std::function.
void PrintTo(const HashCase& c, std::ostream* out) { *out << c.name; }

// Each case gets a fresh QTemporaryDir, removed with its contents when the fixture goes, so names
// such as a.kvc never clash between cases.
class FileSha256 : public ::testing::TestWithParam<HashCase> {
 protected:
  QTemporaryDir dir;
};

TEST_P(FileSha256, IsTheHashOfTheBytesOrNone) {
  // Compares the optionals whole, so a digest where nullopt was expected fails just as a different
  // hex string does.
  EXPECT_EQ(file_sha256(GetParam().make(dir.path().toStdString())), GetParam().expected);
}

// Binary mode keeps the bytes on disk exactly `bytes`; the stream is a temporary, so it is flushed
// and closed at the end of the statement, before the path is returned.
std::string file_holding(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Longer than one read, so that every chunk counts.
const std::string kLongContent(200 * 1024 + 7, 'k');

// LongerThanAChunk's digest is worked out by Qt's SHA-256 over the same 200 * 1024 + 7 = 204807
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileSha256,
    ::testing::Values(
        HashCase{"Abc", [](const std::string& d) { return file_holding(d + "/a.kvc", "abc"); },
                 "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        HashCase{"Empty", [](const std::string& d) { return file_holding(d + "/e.kvc", ""); },
                 "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        HashCase{"LongerThanAChunk",
                 [](const std::string& d) { return file_holding(d + "/l.kvc", kLongContent); },
                 QCryptographicHash::hash(QByteArray::fromStdString(kLongContent),
                                          QCryptographicHash::Sha256)
                     .toHex()
                     .toStdString()},
        HashCase{"ThroughALink",
                 [](const std::string& d) {
                   file_holding(d + "/a.kvc", "abc");
                   // The link points at a regular file, so the expected digest is that of "abc":
                   // the link is followed.
                   std::filesystem::create_symlink(d + "/a.kvc", d + "/link.kvc");
                   return d + "/link.kvc";
                 },
                 "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        HashCase{"Missing", [](const std::string& d) { return d + "/missing.kvc"; }, std::nullopt},
        HashCase{"Folder", [](const std::string& d) { return d; }, std::nullopt},
        // Without a writer a FIFO would be waited on for ever.
        HashCase{"Fifo",
                 [](const std::string& d) {
                   ::mkfifo((d + "/fifo.kvc").c_str(), 0600);
                   // Mode 0600 lets only this user open the FIFO.
                   return d + "/fifo.kvc";
                 },
                 std::nullopt},
        HashCase{"Device", [](const std::string&) { return std::string("/dev/zero"); },
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvt
