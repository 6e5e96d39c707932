// report: a site's handover report, read back with poppler's pdfinfo and pdftotext as the
// customer would read it.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_bytes.h"
#include "files/content_hash.h"
#include "kvt_process.h"

namespace kvt {
namespace {

using testing::file_bytes;
using testing::run_kvt;

// Starts the tool, waits up to 20 seconds and returns only what it wrote to standard output, with
// standard error dropped. A tool that cannot start or prints nothing gives an empty string, so the
// assertion that follows fails with that output instead of throwing.
std::string run_tool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  tool.waitForFinished(20000);
  return tool.readAllStandardOutput().toStdString();
}

// Builds one CRLF-terminated record in which only the panel name in the second field varies, so
// every file in these tests is told apart in the report by that name alone.
std::string record_named(const std::string& panel) {
  return "\"00-00417-MDL\",\"" + panel +
         "\",\"ENTRY\",12,\"STAGE\",0,\"MASTER\",159,\"D4\",160,\"D5\",160,\"D6\",160,\"D7\",160,"
         "\"D8\",160,\"D9\",160,\"D10\",160,159,\"feature\",1,\"ind%\",10,\"bl%\",4\r\n";
}

// A site folder: three panels' files, one of them cut short, and a file that is no .kvc.
class Report : public ::testing::Test {
 protected:
  // Sets up the site: two whole files, one file cut to its first 40 bytes so it cannot be opened
  // as a whole record, and a .txt file that the report must pass over.
  Report() {
    QDir(dir.path()).mkdir(QStringLiteral("site"));
    write("site/lobby.kvc", record_named("LOBBY 2"));
    write("site/hall.kvc", record_named("HALL EAST"));
    write("site/cut.kvc", record_named("CUT").substr(0, 40));
    write("site/notes.txt", "not a configuration");
  }
  // Binary mode keeps the record's "\r\n" byte for byte; the name is relative to the temporary
  // folder, and an existing file is overwritten.
  void write(const char* name, const std::string& bytes) {
    std::ofstream(dir.filePath(QString::fromLatin1(name)).toStdString(), std::ios::binary) << bytes;
  }
  QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
  // The first page, the table, as text.
  std::string table_of(const char* pdf) {
    // Uses -f 1 -l 1 to keep to the first page, -layout to keep each table row on one text line so
    // a panel's columns can be searched together, and "-" to send the text to standard output.
    return run_tool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
         QStringLiteral("-layout"), path(pdf), QStringLiteral("-")});
  }
  // Reads the number after "Pages:" in pdfinfo's output; std::stoi skips the padding spaces.
  // Returns -1 when that line is missing, for example when no PDF was written.
  int pages_of(const char* pdf) {
    const std::string info = run_tool(QStringLiteral("pdfinfo"), {path(pdf)});
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  // Each test gets its own temporary folder, which is removed with the fixture.
  QTemporaryDir dir;
};

TEST_F(Report, TableThenEverySheetEveryPageNumbered) {
  const auto result =
      run_kvt({QStringLiteral("report"), path("site"), QStringLiteral("-o"), path("handover.pdf")});
  // The cut file is named, and the report written all the same.
  EXPECT_EQ(result.exit_code, 2) << result.err;
  EXPECT_NE(result.err.find("cut.kvc"), std::string::npos) << result.err;
  const std::string info = run_tool(QStringLiteral("pdfinfo"), {path("handover.pdf")});
  // Three pages are the table plus one sheet each for hall and lobby; the cut file gets no sheet.
  // The padding matches pdfinfo's aligned output exactly.
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
  EXPECT_NE(info.find("Title:           HANDOVER REPORT " + date + "\n"), std::string::npos)
      << info;

  // Returns the layout text of a single page, the same way table_of does for page 1.
  const auto page = [&](int number) {
    return run_tool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                     QString::number(number), QStringLiteral("-layout"), path("handover.pdf"),
                     QStringLiteral("-")});
  };
  const std::string table = page(1);
  for (const char* expected : {"HANDOVER REPORT", "LAST WRITE", "LAST COMPARISON", "HALL EAST",
                               "LOBBY 2", "NOT OPENED", "cut.kvc", "PAGE 1 OF 3"}) {
    EXPECT_NE(table.find(expected), std::string::npos) << expected << " not in\n" << table;
  }
  // Only .kvc files are listed, so notes.txt must not appear anywhere on the table page.
  EXPECT_EQ(table.find("notes.txt"), std::string::npos) << table;
  EXPECT_NE(table.find(QDate::currentDate().toString(Qt::ISODate).toStdString()),
            std::string::npos);
  // The sheets in file-name order: hall before lobby.
  EXPECT_NE(page(2).find("HALL EAST"), std::string::npos) << page(2);
  EXPECT_NE(page(2).find("PAGE 2 OF 3"), std::string::npos) << page(2);
  EXPECT_NE(page(3).find("LOBBY 2"), std::string::npos) << page(3);
  EXPECT_NE(page(3).find("PAGE 3 OF 3"), std::string::npos) << page(3);
}

// The last write and the last comparison of each file, from the journal: a file's own entries
// only, the latest of each command.
TEST_F(Report, TableTakesTheLastWriteAndComparisonFromTheJournal) {
  // Absolute paths, because the journal entries name files by the same path the command is given.
  const std::string lobby = path("site/lobby.kvc").toStdString();
  const std::string hall = path("site/hall.kvc").toStdString();
  // Builds one journal line in JSON Lines form, so the journal ends up with one entry per line.
  auto entry = [](const char* time, const char* command, const char* result,
                  const std::string& file) {
    return std::string("{\"time\":\"") + time + "\",\"command\":\"" + command +
           "\",\"from\":\"command line\",\"port\":\"/dev/ttyUSB0\",\"result\":\"" + result +
           "\",\"file\":\"" + file + "\"}\n";
  };
  // The lobby has a failed write, then a later successful write, then a verify that differs; the
  // hall has only a read. From these, lobby's row should show the write of
  // 2026-11-03T10:15:02+01:00 as "2026-11-03 10:15 done", without seconds or offset, and the
  // verify as "2026-11-04 11:00 differs".
  write("journal.jsonl", entry("2026-11-02T09:00:00+01:00", "write", "failed", lobby) +
                             entry("2026-11-03T10:15:02+01:00", "write", "done", lobby) +
                             entry("2026-11-04T11:00:00+01:00", "verify", "differs", lobby) +
                             entry("2026-11-05T12:00:00+01:00", "read", "done", hall));
  QProcessEnvironment environment;
  // KVT_JOURNAL tells the program which journal to read, so these tests never touch a real one.
  environment.insert(QStringLiteral("KVT_JOURNAL"), path("journal.jsonl"));
  const auto result = run_kvt({QStringLiteral("report"), path("site/lobby.kvc"),
                               path("site/hall.kvc"), QStringLiteral("-o"), path("journal.pdf")},
                              environment);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string table = run_tool(
      QStringLiteral("pdftotext"),
      {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
       QStringLiteral("-layout"), path("journal.pdf"), QStringLiteral("-")});
  // Takes the text from the panel's name to the end of its line, or an empty string when the name
  // is missing, so a find on that result also fails in that case.
  const auto line_of = [&](const char* panel) {
    const std::size_t at = table.find(panel);
    return at == std::string::npos ? std::string() : table.substr(at, table.find('\n', at) - at);
  };
  EXPECT_NE(line_of("LOBBY 2").find("2026-11-03 10:15 done"), std::string::npos) << table;
  EXPECT_NE(table.find("/dev/ttyUSB0"), std::string::npos) << table;
  EXPECT_NE(line_of("LOBBY 2").find("2026-11-04 11:00 differs"), std::string::npos) << table;
  // A read is neither a write nor a comparison.
  EXPECT_EQ(line_of("HALL EAST").find("2026"), std::string::npos) << table;
  // With neither a write nor a comparison in the journal, hall's row shows NEVER.
  EXPECT_NE(line_of("HALL EAST").find("NEVER"), std::string::npos) << table;
}

TEST_F(Report, FilesGivenOneByOneAllOpenedEndWithStatus0) {
  const auto result = run_kvt({QStringLiteral("report"), path("site/lobby.kvc"),
                               path("site/hall.kvc"), QStringLiteral("-o"), path("two.pdf"),
                               QStringLiteral("--page"), QStringLiteral("letter")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string info = run_tool(QStringLiteral("pdfinfo"), {path("two.pdf")});
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  // 612 x 792 points is US letter, the size that --page letter asks for.
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
}

// A single refused invocation, together with the first line of standard error it should print.
struct RefusalCase {
  const char* name;
  QStringList arguments;  // after "report"; "@" stands for the temporary folder
  std::string err_first_line;
};

// Makes googletest print a case by its name instead of dumping the structure's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Builds on the Report fixture, so the site folder and lobby.kvc exist for every case.
class ReportRefused : public Report, public ::testing::WithParamInterface<RefusalCase> {};

// Nothing is written over a configuration file, and a report needs -o.
TEST_P(ReportRefused, NothingIsWritten) {
  QStringList arguments{QStringLiteral("report")};
  for (const QString& argument : GetParam().arguments) {
    // Replaces each '@' with the temporary folder's path, since that path is only known once the
    // fixture has been built.
    arguments << QString(argument).replace(QLatin1Char('@'), dir.path());
  }
  // The lobby's contents as the fixture wrote them, to show that no case overwrote the file.
  const std::string lobby_before = record_named("LOBBY 2");
  const auto result = run_kvt(arguments);
  EXPECT_EQ(result.exit_code, 2);
  const QString expected = QString::fromStdString(GetParam().err_first_line);
  // Only the first line of standard error is compared, with '@' expanded the same way as in the
  // arguments.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
            QString(expected).replace(QLatin1Char('@'), dir.path()).toStdString())
      << result.err;
  std::ifstream lobby(path("site/lobby.kvc").toStdString(), std::ios::binary);
  // Reads the whole file back. For OverAnInput, where -o names the lobby itself, this shows the
  // refusal left it untouched.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lobby), {}), lobby_before);
}

// The last argument names each instance after its case, so a failure reads as, for example,
// ReportRefused/OverAnInput.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportRefused,
    ::testing::Values(
        RefusalCase{"WithoutOutput", {QStringLiteral("@/site")}, "kvt-config: report needs -o"},
        RefusalCase{"OverAnInput",
                    {QStringLiteral("@/site/lobby.kvc"), QStringLiteral("-o"),
                     QStringLiteral("@/site/lobby.kvc")},
                    "kvt-config: REPORT WAS NOT SAVED: @/site/lobby.kvc (IT IS ONE OF THE "
                    "CONFIGURATION FILES)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The journal knows a file by its content: hall.kvc was written before it was moved into the
// site, lobby.kvc has been edited since its last write.
TEST_F(Report, MatchesTheJournalByContent) {
  const std::string lobby = path("site/lobby.kvc").toStdString();
  const std::string hall = path("site/hall.kvc").toStdString();
  // A lobby file holding LOBBY 1, whose hash therefore differs from the current lobby.kvc.
  write("old-lobby.kvc", record_named("LOBBY 1"));
  // Writes an entry whose "file" field and hashed file can differ. file_sha256 of a file that
  // cannot be hashed becomes an empty string.
  auto entry = [](int hour, const std::string& file, const std::string& content_of) {
    const QJsonObject made{
        {"command", "write"},
        {"time", QString::asprintf("2026-11-03T%02d:15:02+01:00", hour)},
        {"result", "done"},
        {"port", "/dev/ttyUSB0"},
        {"file", QString::fromStdString(file)},
        {"file_sha256", QString::fromStdString(file_sha256(content_of).value_or(""))}};
    return QJsonDocument(made).toJson(QJsonDocument::Compact).toStdString() + "\n";
  };
  // The hall's entry names a path outside the site but carries the current hall's hash, so only
  // content can match it. The lobby's entry names the lobby's own path but carries the old
  // content's hash.
  write("journal.jsonl", entry(9, "/srv/bench/hall.kvc", hall) +
                             entry(10, lobby, path("old-lobby.kvc").toStdString()));
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("KVT_JOURNAL"), path("journal.jsonl"));
  const auto result = run_kvt({QStringLiteral("report"), path("site/lobby.kvc"),
                               path("site/hall.kvc"), QStringLiteral("-o"), path("content.pdf")},
                              environment);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string table = table_of("content.pdf");
  const auto line_of = [&](const char* panel) {
    const std::size_t at = table.find(panel);
    return at == std::string::npos ? std::string() : table.substr(at, table.find('\n', at) - at);
  };
  // Matched by content despite the different path, the hall's row shows the 09:15 write.
  EXPECT_NE(line_of("HALL EAST").find("2026-11-03 09:15 done"), std::string::npos) << table;
  EXPECT_NE(line_of("LOBBY 2").find("CHANGED SINCE THE"), std::string::npos) << table;
  // The changed lobby is reported as changed, and its old write date is not shown.
  EXPECT_EQ(line_of("LOBBY 2").find("2026"), std::string::npos) << table;
}

// Configuration files by their name in any case; a file given under several names, once.
TEST_F(Report, TakesEachFileOnceWhateverItsNames) {
  // The extra folder x exists so that the path x/../site/lobby.kvc can be resolved.
  QDir(dir.path()).mkpath(QStringLiteral("mixed"));
  QDir(dir.path()).mkpath(QStringLiteral("x"));
  write("mixed/S3.KVC", record_named("STAIRS"));
  write("mixed/r1.Kvc", record_named("ROOF"));
  // A symbolic link is one more name for the same lobby file.
  std::filesystem::create_symlink(path("site/lobby.kvc").toStdString(),
                                  path("lobby-link.kvc").toStdString());
  // The lobby is given four times under different names; the mixed folder's files use .KVC and
  // .Kvc.
  const auto result = run_kvt({QStringLiteral("report"), path("mixed"), path("site/lobby.kvc"),
                               path("site/./lobby.kvc"), path("x/../site/lobby.kvc"),
                               path("lobby-link.kvc"), QStringLiteral("-o"), path("once.pdf")});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The table, then the sheets of ROOF, LOBBY 2 and STAIRS.
  EXPECT_EQ(pages_of("once.pdf"), 4);
  const std::string table = table_of("once.pdf");
  for (const char* panel : {"STAIRS", "ROOF", "LOBBY 2"}) {
    const std::size_t first = table.find(panel);
    EXPECT_NE(first, std::string::npos) << panel << " not in\n" << table;
    // Searching again after the first hit checks that each panel's row appears only once.
    EXPECT_EQ(table.find(panel, first + 1), std::string::npos) << panel << " twice in\n" << table;
  }
}

// A folder that holds no configuration file gives no report: nothing is written, and the folder
// is named.
TEST_F(Report, OfAnEmptyFolderIsNotWritten) {
  QDir(dir.path()).mkpath(QStringLiteral("empty"));
  write("empty/notes.txt", "not a configuration");
  const auto result =
      run_kvt({QStringLiteral("report"), path("empty"), QStringLiteral("-o"), path("none.pdf")});
  EXPECT_EQ(result.exit_code, 2);
  // The whole of standard error is compared: the folder is named first, then the refusal to save.
  EXPECT_EQ(result.err,
            "kvt-config: NO CONFIGURATION FILE (.kvc) IN " + path("empty").toStdString() +
                "\nkvt-config: REPORT WAS NOT SAVED: " + path("none.pdf").toStdString() +
                " (NO CONFIGURATION FILE TO REPORT ON)\n");
  EXPECT_FALSE(QFile::exists(path("none.pdf")));
}

// A folder the user may not read: alone it gives no report; beside others the report is
// written without it, and the exit status says something was left out. Root reads anything, so
// root runs the program as nobody.
TEST(ReportOfAFolder, ThatCannotBeReadIsNamed) {
  // A user without privileges, for when the test runs as root.
  const passwd* nobody = ::getpwnam("nobody");
  // As root the folder would stay readable, so the program is then run as nobody instead.
  const bool as_nobody = ::geteuid() == 0;
  if (as_nobody && nobody == nullptr) GTEST_SKIP() << "root reads any folder, and no user nobody";
  // Kept under /tmp and opened to everyone with 0777, so that nobody can reach the folders and
  // create the PDFs there.
  QTemporaryDir place(QStringLiteral("/tmp/kvt-report-XXXXXX"));
  ::chmod(place.path().toLocal8Bit().constData(), 0777);
  const QString locked = place.filePath(QStringLiteral("locked"));
  const QString open = place.filePath(QStringLiteral("open"));
  QDir(place.path()).mkpath(QStringLiteral("locked"));
  QDir(place.path()).mkpath(QStringLiteral("open"));
  std::ofstream(open.toStdString() + "/lobby.kvc", std::ios::binary) << record_named("LOBBY 2");
  ::chmod(open.toLocal8Bit().constData(), 0755);
  ::chmod((open.toStdString() + "/lobby.kvc").c_str(), 0644);
  ::chmod(locked.toLocal8Bit().constData(), as_nobody ? 0700 : 0);
  // Runs report on the given inputs, as nobody when the test is running as root.
  const auto run = [&](const QStringList& inputs, const QString& output) {
    QStringList arguments{QStringLiteral("report")};
    arguments << inputs << QStringLiteral("-o") << output;
    std::optional<testing::RunAs> user;
    if (as_nobody) user = testing::RunAs{nobody->pw_uid, nobody->pw_gid};
    return testing::KvtProcess(arguments, {}, user).finish();
  };
  // "Permission denied" is the system's text for a folder that may not be listed.
  const std::string unreadable = "kvt-config: FOLDER COULD NOT BE READ: " + locked.toStdString() +
                                 " (Permission denied); LEFT OUT OF THE REPORT\n";

  const QString alone = place.filePath(QStringLiteral("alone.pdf"));
  const auto locked_alone = run({locked}, alone);
  EXPECT_EQ(locked_alone.exit_code, 2);
  EXPECT_EQ(locked_alone.err, unreadable + "kvt-config: REPORT WAS NOT SAVED: " +
                                  alone.toStdString() + " (NO CONFIGURATION FILE TO REPORT ON)\n");
  EXPECT_FALSE(QFile::exists(alone));

  const QString beside = place.filePath(QStringLiteral("beside.pdf"));
  // Beside a readable folder, the report is written, but status 2 and the single unreadable line
  // remain.
  const auto with_others = run({locked, open}, beside);
  EXPECT_EQ(with_others.exit_code, 2);
  EXPECT_EQ(with_others.err, unreadable);
  EXPECT_TRUE(QFile::exists(beside));
  ::chmod(locked.toLocal8Bit().constData(), 0700);
}

// A stop signal ends the report at once and leaves the report already there as it was.
class ReportStopped : public Report {
 protected:
  ReportStopped() { write("old.pdf", "the report handed over last month"); }
  QStringList arguments() { return {"report", path("site"), "-o", path("old.pdf")}; }
  // Expects the shell-style status 128 plus the signal number, the "(STOPPED)" refusal, and the
  // old bytes unchanged.
  void expect_old_report_kept(const testing::ProcessResult& result, int exit_code) {
    EXPECT_EQ(result.exit_code, exit_code) << result.err;
    EXPECT_NE(
        result.err.find("REPORT WAS NOT SAVED: " + path("old.pdf").toStdString() + " (STOPPED)"),
        std::string::npos)
        << result.err;
    EXPECT_EQ(file_bytes(path("old.pdf").toStdString()), "the report handed over last month");
  }
};

// A signal that came while the program was starting.
TEST_F(ReportStopped, BeforeItBegan) {
  // With SIGTERM, which is 15 on Linux, the expected status is 143.
  expect_old_report_kept(
      testing::KvtProcess(arguments(), {}, std::nullopt, QStringLiteral(KVT_CONFIG_PATH), SIGTERM)
          .finish(),
      128 + SIGTERM);
}

// A signal while it reads a long journal, seen open in the program's files.
TEST_F(ReportStopped, WhileItReadsTheJournal) {
  // Writes 200000 verify entries spread over 300 file names, long enough that the program is still
  // reading when the signal comes.
  const std::string journal = path("journal.jsonl").toStdString();
  {
    std::ofstream out(journal, std::ios::binary);
    for (int id = 1; id <= 200000; ++id) {
      out << "{\"command\":\"verify\",\"file\":\"/srv/site/panel-" << id % 300
          << ".kvc\",\"id\":" << id << ",\"result\":\"done\"}\n";
    }
  }
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("KVT_JOURNAL"), QString::fromStdString(journal));
  testing::KvtProcess program(arguments(), environment);
  // On Linux, each entry in /proc/<pid>/fd is a link to a file the process has open.
  const std::string fds = "/proc/" + std::to_string(program.pid()) + "/fd";
  // The error_code keeps the iteration and read_symlink from throwing when the process has already
  // ended or a descriptor closes meanwhile.
  const auto journal_open = [&] {
    std::error_code gone;
    for (const auto& fd : std::filesystem::directory_iterator(fds, gone)) {
      if (std::filesystem::read_symlink(fd.path(), gone) == journal) return true;
    }
    return false;
  };
  QElapsedTimer clock;
  // Polls every 200 microseconds for up to 20 seconds, then sends SIGINT whether or not the
  // journal was seen open.
  clock.start();
  while (!journal_open() && clock.elapsed() < 20000) QThread::usleep(200);
  ::kill(static_cast<pid_t>(program.pid()), SIGINT);
  // SIGINT is 2 on Linux, so the expected status is 130.
  expect_old_report_kept(program.finish(), 128 + SIGINT);
}

}  // namespace
}  // namespace kvt
