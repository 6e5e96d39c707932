// The window's looks beyond its start-up picture: whole list rows at every scale, the classic
// colours on a dark desktop, the port menu's entry for the port in use, OTHER DEVICE's check.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <fstream>
#include <map>

#include "commands/port_memory.h"
#include "right_click.h"
#include "tests/window/counting_form.h"
#include "when_modal_appears.h"
#include "window/application_look.h"
#include "window/device_check.h"
#include "window/port_selector.h"
#include "window/theme.h"

namespace kvt {
namespace {

// ---- whole rows -------------------------------------------------------------------------------

// The switch lists show three rows, the intensity lists two, and nothing of a further row: the
// height left to the rows is a whole number of them, in device pixels too.
TEST(ListRows, AreWholeAtThisScale) {
  // When QT_SCALE_FACTOR is unset this case checks rows at whatever scale the desktop gives.
  // ListRowsAtScale below runs it again in child programs with set factors.
  testing::CountingForm1 form;
  form.load();
  form.show();
  const qreal scale = form.devicePixelRatioF();
  const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
  // If a factor was asked for, the window's pixel ratio must match it. A child that ignored the
  // variable therefore fails here rather than passing at scale 1.
  if (!asked.isEmpty()) {
    ASSERT_DOUBLE_EQ(scale, asked.toDouble());
  }
  for (QListWidget* list : form.findChildren<QListWidget*>()) {
    SCOPED_TRACE(list->objectName().toStdString());
    // Row height comes from the first item. The ASSERT_GT below keeps the modulo and division that
    // follow away from a zero height.
    const int row = list->visualItemRect(list->item(0)).height();
    const int shown = list->viewport()->height();
    ASSERT_GT(row, 0);
    // For example, a viewport of 60 pixels with rows of 20 passes with three rows, while 65 fails
    // because 5 pixels would show part of a fourth row.
    EXPECT_EQ(shown % row, 0) << shown << " pixels for rows of " << row;
    // A list of eight items is taken as an intensity list and must show two rows; every other list
    // must show three.
    const bool intensity = list->count() == 8;
    EXPECT_EQ(shown / row, intensity ? 2 : 3);
    // The same count in device pixels: at 1.25, 60 and 20 logical pixels become 75 and 25, still
    // exactly three rows.
    const double device_rows = shown * scale / (row * scale);
    EXPECT_DOUBLE_EQ(device_rows, std::round(device_rows));
  }
}

// The parameter is the scale factor, kept as text so it goes into the child's environment as
// written.
class ListRowsAtScale : public ::testing::TestWithParam<const char*> {};

// Each scale needs a program of its own: Qt takes the scale factor when it starts.
TEST_P(ListRowsAtScale, AreWhole) {
  // The child is this same test program, started again with the factor in its environment.
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(GetParam()));
  // A shard of this program runs the one case named below whatever share it was given.
  environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  child.setProcessEnvironment(environment);
  // The filter limits the child to the single case that checks rows at its own scale.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=ListRows.AreWholeAtThisScale")});
  ASSERT_TRUE(child.waitForFinished(60'000));
  // Both streams are joined so that a failure shows everything the child printed.
  const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // The summary is checked as well as the exit code, because a filter that matches nothing also
  // exits 0, reporting 0 tests passed.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// The name function turns "1.25" into "x1_25", since test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scales, ListRowsAtScale, ::testing::Values("1.25", "1.5", "2"),
                         [](const auto& info) {
                           std::string name = std::string("x") + info.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// ---- a dark desktop ---------------------------------------------------------------------------

QPalette dark_palette() {
  // QPalette takes the button colour first and then the window colour. Text on base and tooltips
  // is set near-white on near-black.
  QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
  dark.setColor(QPalette::Base, QColor(20, 20, 20));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::ToolTipBase, QColor(20, 20, 20));
  dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
  return dark;
}

// A dark desktop theme hands Qt its colours at start-up: as the application's palette, as
// palettes for kinds of widget, and for the tooltips; then the program sets its look.
class DarkDesktop : public ::testing::Test {
 protected:
  // The dark palette is set application-wide and again for each kind of widget, so the look
  // applied last must win over every one of them. The order matters: theme first, then
  // apply_application_look.
  void SetUp() override {
    const QPalette dark = dark_palette();
    QApplication::setPalette(dark);
    for (const char* kind : {"QMenu", "QLineEdit", "QAbstractItemView", "QLabel", "QAbstractButton",
                             "QGroupBox", "QTextEdit"}) {
      QApplication::setPalette(dark, kind);
    }
    QToolTip::setPalette(dark);
    apply_application_look();
  }
  void TearDown() override { apply_application_look(); }

  // Colours are compared by name (#rrggbb), so alpha plays no part. Only these six roles have to
  // match the classic palette.
  static void expect_classic(const QPalette& shown, const char* what) {
    const QPalette classic = theme::classic_palette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
          QPalette::ButtonText}) {
      EXPECT_EQ(shown.color(role).name(), classic.color(role).name()) << what << " role " << role;
    }
  }
};

TEST_F(DarkDesktop, MenusDialogsAndTooltipsKeepTheClassicColours) {
  testing::CountingForm1 form;
  form.load();
  form.show();
  // The context menu is read while it is the active popup, then closed before the dialogs are
  // made.
  testing::right_click(form);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  expect_classic(menu->palette(), "context menu");
  menu->close();

  // The dialogs are checked without being shown, because a widget has its palette from the
  // application and its parent as soon as it is made.
  QInputDialog other_device(&form);
  expect_classic(other_device.palette(), "OTHER DEVICE dialog");
  QFileDialog chooser(&form);
  expect_classic(chooser.palette(), "file dialog");
  // The file dialog's name box is checked on its own, because QLineEdit was given a dark palette
  // of its own in SetUp.
  auto* name_in_chooser = chooser.findChild<QLineEdit*>();
  ASSERT_NE(name_in_chooser, nullptr);
  expect_classic(name_in_chooser->palette(), "file dialog's name box");
  const QPalette tips = QToolTip::palette();
  // Tooltips must be pale yellow with black text, even though ToolTipBase and ToolTipText were set
  // dark in SetUp.
  EXPECT_EQ(tips.color(QPalette::ToolTipBase).name(), QColor(255, 255, 225).name());
  EXPECT_EQ(tips.color(QPalette::ToolTipText).name(), QColor(0, 0, 0).name());
}

// ---- the port menu ----------------------------------------------------------------------------

double luminance(const QColor& c) {
  // Relative luminance: each channel is linearised, then weighted toward green, so white gives 1
  // and black gives 0.
  auto channel = [](int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Between the entry's background, its commonest colour, and the ink furthest from it.
double text_contrast(const QImage& entry) {
  // Counts each pixel colour of the grabbed entry.
  std::map<QRgb, int> counts;
  for (int y = 0; y < entry.height(); ++y) {
    for (int x = 0; x < entry.width(); ++x) ++counts[entry.pixel(x, y)];
  }
  // The background is the commonest colour. The map is ordered and only a strictly larger count
  // replaces it, so a tie keeps the smaller QRgb.
  QRgb background = counts.begin()->first;
  for (const auto& [colour, count] : counts) {
    if (count > counts[background]) background = colour;
  }
  const double back = luminance(QColor(background));
  // A ratio of 1 is what identical colours give. With the +0.05 terms, black on white gives 1.05 /
  // 0.05 = 21, the highest possible.
  double best = 1.0;
  for (const auto& [colour, count] : counts) {
    const double ink = luminance(QColor(colour));
    best = std::max(best, (std::max(back, ink) + 0.05) / (std::min(back, ink) + 0.05));
  }
  return best;
}

class PortInUse : public ::testing::Test {
 protected:
  void SetUp() override {
    qunsetenv("KVT_SERIAL_PORT");
    form.load();
    form.show();
    // The system appears to list only /dev/ttyS0, so the "Listed" case is the only one whose port
    // is among the listed entries.
    form.port_selector().set_port_list([] {
      return std::vector<SystemPort>{{"/dev/ttyS0", "", ""}};
    });
  }
  // Returns the first checked action, or nullptr if none is checked.
  QAction* ticked(QMenu& menu) {
    for (QAction* action : menu.actions()) {
      if (action->isChecked()) return action;
    }
    return nullptr;
  }

  testing::CountingForm1 form;
};

struct InUseCase {
  const char* what;
  const char* device;
  const char* entry;
};

// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const InUseCase& c, std::ostream* os) { *os << c.what; }

class PortInUseEntry : public PortInUse, public ::testing::WithParamInterface<InUseCase> {};

// The port in use is ticked and drawn as plainly as any other entry, whether it is listed or not.
TEST_P(PortInUseEntry, IsTickedInNormalContrast) {
  remember_port(GetParam().device);
  QMenu& menu = *testing::right_click(form);
  // The menu is popped up so it is laid out and drawn; actionGeometry and grab need that.
  menu.popup(QPoint(0, 0));
  QAction* entry = ticked(menu);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().toStdString(), GetParam().entry);
  const QImage picture = menu.grab(menu.actionGeometry(entry)).toImage();
  // 4.5 is the WCAG minimum contrast for normal text, so an entry greyed out like a disabled one
  // would fall short of it.
  EXPECT_GE(text_contrast(picture), 4.5);
  QApplication::activePopupWidget()->close();
}

// Only the unplugged device's entry carries "  (NOT CONNECTED)"; the listed and unlisted ones show
// the path alone.
INSTANTIATE_TEST_SUITE_P(
    Ports, PortInUseEntry,
    ::testing::Values(InUseCase{"Listed", "/dev/ttyS0", "/dev/ttyS0"},
                      InUseCase{"NotListed", "/dev/null", "/dev/null"},
                      InUseCase{"Unplugged", "/dev/serial/by-id/usb-kvt-gone-if00-port0",
                                "/dev/serial/by-id/usb-kvt-gone-if00-port0  (NOT CONNECTED)"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- OTHER DEVICE... --------------------------------------------------------------------------

TEST(DeviceCheck, TellsACharacterDeviceFromEverythingElse) {
  // Builds a regular file, a FIFO, a link to /dev/null and a link to a path that does not exist.
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  const std::string file = folder + "/file";
  const std::string fifo = folder + "/fifo";
  std::ofstream(file) << "x";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", (folder + "/to-device").c_str()), 0);
  ASSERT_EQ(::symlink((folder + "/gone").c_str(), (folder + "/dangling").c_str()), 0);
  // Links are followed: a link to a device counts as a device, and a dangling link counts as
  // Missing, like an absent path. A folder is NotCharacterDevice.
  const struct {
    std::string path;
    DeviceCheck expected;
  } cases[] = {
      {"/dev/null", DeviceCheck::CharacterDevice},
      {folder + "/to-device", DeviceCheck::CharacterDevice},
      {file, DeviceCheck::NotCharacterDevice},
      {fifo, DeviceCheck::NotCharacterDevice},
      {folder, DeviceCheck::NotCharacterDevice},
      {folder + "/gone", DeviceCheck::Missing},
      {folder + "/dangling", DeviceCheck::Missing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_device(c.path), c.expected) << c.path;
  }
}

struct OtherDeviceCase {
  const char* what;
  const char* typed;   // "FILE" stands for a regular file of the test's own
  const char* said;    // the start of what the check says; "" for nothing said
  const char* button;  // the answer to it
  bool chosen;
};

void PrintTo(const OtherDeviceCase& c, std::ostream* os) { *os << c.what; }

class OtherDevice : public PortInUse, public ::testing::WithParamInterface<OtherDeviceCase> {};

TEST_P(OtherDevice, ChecksThePathAndLetsTheUserKeepIt) {
  const OtherDeviceCase& c = GetParam();
  QTemporaryDir dir;
  // "FILE" is replaced by this real path in both the typed text and the expected message.
  const QString file = dir.filePath(QStringLiteral("FILE"));
  std::ofstream(file.toStdString()) << "x";
  QString typed = QString::fromLatin1(c.typed);
  typed.replace(QStringLiteral("FILE"), file);
  // The port in use starts as /dev/ttyS0, so a dropped choice leaves it unchanged.
  remember_port("/dev/ttyS0");

  QString said;
  QStringList asked_with;
  // The outer handler answers the input dialog. The inner one is registered before accept(), since
  // the check's message box appears only after the path is accepted.
  testing::when_modal_appears([&](QWidget& modal) {
    auto* ask = qobject_cast<QInputDialog*>(&modal);
    ASSERT_NE(ask, nullptr);
    for (QAbstractButton* button : ask->findChildren<QAbstractButton*>()) {
      asked_with << button->text();
    }
    ask->setTextValue(typed);
    // An empty `said` means no message box is expected, so no inner handler is set.
    if (*c.said != '\0') {
      testing::when_modal_appears([&](QWidget& check) {
        auto* box = qobject_cast<QMessageBox*>(&check);
        ASSERT_NE(box, nullptr);
        said = box->text();
        for (QAbstractButton* button : box->buttons()) {
          // Clicks the button whose text matches; if none matches, nothing is clicked.
          if (button->text() == QString::fromLatin1(c.button)) button->click();
        }
      });
    }
    ask->accept();
  });
  QMenu& menu = *testing::right_click(form);
  for (QAction* action : menu.actions()) {
    if (action->text() == QStringLiteral("OTHER DEVICE...")) action->trigger();
  }
  QString expected_said = QString::fromLatin1(c.said);
  expected_said.replace(QStringLiteral("FILE"), file);
  if (expected_said.isEmpty()) {
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
  } else {
    // Only the start is compared, because the message may go on past the part given, as in
    // "MissingDropped".
    EXPECT_TRUE(said.startsWith(expected_said)) << said.toStdString();
  }
  EXPECT_EQ(remembered_port().device, c.chosen ? typed.toStdString() : "/dev/ttyS0");
  asked_with.sort();
  // Sorted so the order of the input dialog's buttons does not matter; only their labels must be
  // CANCEL and OK.
  EXPECT_EQ(asked_with, (QStringList{"CANCEL", "OK"}));
  // Closes the context menu if it is still open, so nothing is left over for the next case.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OtherDevice,
    ::testing::Values(OtherDeviceCase{"ADevice", "/dev/null", "", "", true},
                      OtherDeviceCase{"MissingKept", "/dev/ttyKVT9",
                                      "/dev/ttyKVT9 DOES NOT EXIST.\nUSE IT ANYWAY?", "USE IT",
                                      true},
                      OtherDeviceCase{"MissingDropped", "/dev/ttyKVT9",
                                      "/dev/ttyKVT9 DOES NOT EXIST.", "CANCEL", false},
                      OtherDeviceCase{"RegularFileDropped", "FILE",
                                      "FILE IS NOT A CHARACTER DEVICE, SO IT IS NOT A SERIAL PORT.",
                                      "CANCEL", false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kvt
