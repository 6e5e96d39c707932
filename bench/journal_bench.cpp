// The journal's cost: one entry appended and put on disk, as every panel command does after it
// ends (target under 5 ms); `kvt-config log` of 100,000 entries from process start to exit
// (target under 1 s); and the handover report over such a journal, from process start to exit:
// 100 panels under 1 s, 5,000 panels under 20 s and 300 MB of memory at its peak.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_texts.h"
#include "commands/journal.h"
#include "commands/journal_file.h"
#include "files/content_hash.h"

extern char** environ;

namespace {

constexpr int kAppends = 200;
constexpr double kHighestAppendMs = 5.0;
constexpr int kEntries = 100000;
constexpr int kRuns = 3;
constexpr double kHighestLogSeconds = 1.0;
constexpr int kSmallSite = 100;
constexpr double kHighestSmallReportSeconds = 1.0;
constexpr int kLargeSite = 5000;
constexpr double kHighestLargeReportSeconds = 20.0;
constexpr double kHighestLargeReportMegabytes = 300.0;

constexpr std::int16_t kCodes[14] = {12, 0, 159, 160, 160, 160, 160, 160, 160, 160, 159, 1, 10, 4};

// A whole write from the command line (or a verify), as the journal records it: the file by its
// name and its content's hash, the backup it took.
std::string typical_line(std::string_view command, const std::string& file,
                         const std::string& sha256, int id) {
  kvt::JournalRecord record;
  record.command = command;
  record.from = kvt::command_texts::kFromCommandLine;
  record.port = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  record.result = kvt::command_texts::kResultDone;
  record.message = std::string(kvt::command_texts::kWriteDone);
  record.file = file;
  record.file_sha256 = sha256;
  record.panel_name = "LOBBY 2";
  record.before.emplace();
  for (int address = 0; address < 14; ++address) {
    record.bytes[address] = kCodes[address];
    (*record.before)[address] = kCodes[address];
  }
  QJsonObject entry = kvt::journal_entry(record, QDateTime::currentDateTime());
  entry.insert(QStringLiteral("id"), id);
  return QJsonDocument(entry).toJson(QJsonDocument::Compact).toStdString();
}

double percentile_95(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() * 95 / 100];
}

// The configuration file of panel `number` of a site: each its own panel name, so its own hash.
std::string panel_record(int number) {
  return "\"00-00417-MDL\",\"PANEL " + std::to_string(number) +
         "\",\"ENTRY\",12,\"STAGE\",0,\"MASTER\",159,\"D4\",160,\"D5\",160,\"D6\",160,\"D7\",160,"
         "\"D8\",160,\"D9\",160,\"D10\",160,159,\"feature\",1,\"ind%\",10,\"bl%\",4\r\n";
}

// A site of `panels` files in `folder`; their hashes, by number.
std::vector<std::string> write_site(const std::string& folder, int panels) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> hashes;
  for (int number = 0; number < panels; ++number) {
    const std::string file = folder + "/panel-" + std::to_string(number) + ".kvc";
    std::ofstream(file, std::ios::binary) << panel_record(number);
    hashes.push_back(*kvt::file_sha256(file));
  }
  return hashes;
}

// The journal as `entries` commands on the panels of `hashes` leave it, two writes for each
// verify: rotated at its size, the oldest files first.
void write_journal(const std::string& path, int entries, const std::vector<std::string>& hashes) {
  std::vector<std::string> files(1);
  for (int entry = 0; entry < entries; ++entry) {
    if (files.back().size() >= kvt::kJournalRotateAt) files.emplace_back();
    const auto panel = static_cast<std::size_t>(entry) % hashes.size();
    const std::string_view command =
        entry % 3 == 2 ? kvt::command_texts::kJournalVerify : kvt::command_texts::kJournalWrite;
    files.back() += typical_line(command, "/srv/site/panel-" + std::to_string(panel) + ".kvc",
                                 hashes[panel], entry + 1) +
                    '\n';
  }
  const auto rotations = static_cast<int>(files.size()) - 1;
  for (int number = rotations; number >= 0; --number) {
    const std::string name = number == 0 ? path : kvt::rotated_journal(path, number);
    std::ofstream(name, std::ios::binary) << files[static_cast<std::size_t>(rotations - number)];
  }
}

struct Run {
  bool ok = false;
  double seconds = 0;
  double megabytes = 0;  // the most memory it held at once
};

// Runs kvt-config with `arguments` and the journal `journal`, its output thrown away.
Run run_program(const std::vector<std::string>& arguments, const std::string& journal) {
  std::vector<std::string> environment{"KVT_JOURNAL=" + journal};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("KVT_JOURNAL=")) {
      environment.emplace_back(*variable);
    }
  }
  std::vector<char*> env;
  for (std::string& variable : environment) env.push_back(variable.data());
  env.push_back(nullptr);
  std::vector<std::string> words{KVT_CONFIG_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  Run run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    struct rusage usage {};
    run.ok =
        ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    run.megabytes = static_cast<double>(usage.ru_maxrss) / 1024;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The best time of `runs` runs and the most memory any of them held; none when one failed.
std::optional<Run> best_of(int runs, const std::vector<std::string>& arguments,
                           const std::string& journal) {
  Run best{true, 1e9, 0};
  for (int i = 0; i < runs; ++i) {
    const Run run = run_program(arguments, journal);
    if (!run.ok) return std::nullopt;
    best.seconds = std::min(best.seconds, run.seconds);
    best.megabytes = std::max(best.megabytes, run.megabytes);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir folder;
  const std::string path = folder.filePath("state/journal.jsonl").toStdString();

  const kvt::JournalFile journal(path);
  const QJsonObject entry =
      QJsonDocument::fromJson(
          QByteArray::fromStdString(typical_line(kvt::command_texts::kJournalWrite,
                                                 "/srv/site/lobby.kvc", std::string(64, '0'), 1)))
          .object();
  std::vector<double> appends;
  for (int run = 0; run < kAppends; ++run) {
    QElapsedTimer clock;
    clock.start();
    if (const auto failed = journal.append(entry)) {
      std::printf("the append failed: %s\n", failed->c_str());
      return 1;
    }
    appends.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  const double append_ms = percentile_95(appends);
  std::printf(
      "journal append with fsync, %d runs: 95th percentile %.3f ms (target under %.0f ms)\n",
      kAppends, append_ms, kHighestAppendMs);

  const std::string large_site = folder.filePath("site-large").toStdString();
  const std::string small_site = folder.filePath("site-small").toStdString();
  const std::string big = folder.filePath("big/journal.jsonl").toStdString();
  // Made in a child of its own: a program started from this one counts this one's memory at the
  // moment it starts as its own, and the journal is large to build.
  if (const pid_t maker = ::fork(); maker == 0) {
    const std::vector<std::string> hashes = write_site(large_site, kLargeSite);
    write_site(small_site, kSmallSite);
    std::filesystem::create_directories(folder.filePath("big").toStdString());
    write_journal(big, kEntries, hashes);
    ::_exit(0);
  } else if (int status = 0; maker < 0 || ::waitpid(maker, &status, 0) != maker || status != 0) {
    std::printf("the site and its journal could not be made\n");
    return 1;
  }
  const std::string pdf = folder.filePath("report.pdf").toStdString();

  const auto log = best_of(kRuns, {"log"}, big);
  const auto small = best_of(kRuns, {"report", small_site, "-o", pdf}, big);
  const auto large = best_of(1, {"report", large_site, "-o", pdf}, big);
  if (!log || !small || !large) {
    std::printf("kvt-config log or report failed\n");
    return 1;
  }
  std::printf("kvt-config log of %d entries: best of %d %.3f s, %.0f MB (target under %.0f s)\n",
              kEntries, kRuns, log->seconds, log->megabytes, kHighestLogSeconds);
  std::printf(
      "kvt-config report of %d panels, %d entries: best of %d %.3f s, %.0f MB (target under "
      "%.0f s)\n",
      kSmallSite, kEntries, kRuns, small->seconds, small->megabytes, kHighestSmallReportSeconds);
  std::printf(
      "kvt-config report of %d panels, %d entries: %.3f s, %.0f MB (target under %.0f s and "
      "%.0f MB)\n",
      kLargeSite, kEntries, large->seconds, large->megabytes, kHighestLargeReportSeconds,
      kHighestLargeReportMegabytes);

  const bool within = append_ms < kHighestAppendMs && log->seconds < kHighestLogSeconds &&
                      small->seconds < kHighestSmallReportSeconds &&
                      large->seconds < kHighestLargeReportSeconds &&
                      large->megabytes < kHighestLargeReportMegabytes;
  std::printf("targets: %s\n", within ? "ok" : "MISSED");
  return within ? 0 : 1;
}
