/*
 * Builds the serial-port menu and answers the window's questions about which port to use, working
 * from a replaceable port-list function. The current choice is never cached: each call works it
 * out again from port_sources and choose_port. This means a choice stored by choose is seen by the
 * very next call. A port fixed by the environment is named in the menu but locks all choosing. A
 * device typed by hand is checked first and kept without asking only if it is a character device.
 */
#include "window/port_selector.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "commands/port_memory.h"
#include "link/panel_probe.h"
#include "window/device_check.h"
#include "window/modal_answer.h"
#include "window/window_texts.h"

namespace kvt {
namespace {

// Builds the device path, then the description, then the stable name, each added only when it is
// not empty, in the forms given by the window texts.
QString entry_text(const SystemPort& port) {
  QString text = QString::fromUtf8(port.device);
  if (!port.description.empty()) {
    text +=
        QString::fromUtf8(window_texts::kPortDescription).arg(QString::fromUtf8(port.description));
  }
  if (!port.stable_name.empty()) {
    text +=
        QString::fromUtf8(window_texts::kPortStableName).arg(QString::fromUtf8(port.stable_name));
  }
  return text;
}

}  // namespace

// Starts with the system's own port list; set_port_list may swap in another function later.
PortSelector::PortSelector(QObject* parent) : QObject(parent), list_ports_(system_ports) {}

void PortSelector::set_port_list(std::function<std::vector<SystemPort>()> list_ports) {
  list_ports_ = std::move(list_ports);
}

PortChoice PortSelector::current() const { return choose_port(port_sources({}, list_ports_)); }

void PortSelector::add_port_menu(QMenu& menu, QWidget& window, bool command_running) {
  QMenu* ports = menu.addMenu(QString::fromUtf8(window_texts::kSerialPortMenu));
  ports->setObjectName(QStringLiteral("SerialPortMenu"));
  fill_port_menu(*ports, window, command_running);
}

void PortSelector::fill_port_menu(QMenu& menu, QWidget& window, bool command_running) {
  const PortChoice choice = current();
  // When the environment names the port, that port is shown as a disabled line at the top.
  const bool from_environment = choice.reason == PortReason::Environment;
  if (from_environment) {
    menu.addAction(QString::fromUtf8(window_texts::kSetInEnvironment)
                       .arg(QString::fromUtf8(choice.device)))
        ->setEnabled(false);
    menu.addSeparator();
  }
  // While a command runs, or while the environment fixes the port, every entry stays visible but
  // cannot be picked.
  const bool can_choose = !command_running && !from_environment;
  // The group is owned by the menu, so it goes away with the menu. Its default exclusive policy
  // keeps one entry checked.
  auto* group = new QActionGroup(&menu);
  bool in_use_listed = false;
  for (const SystemPort& port : list_ports_()) {
    QAction* entry = menu.addAction(entry_text(port));
    // A stored choice may be either a port's name to store or its bare device path, so both are
    // compared.
    const bool in_use = choice.device == port.name_to_store() || choice.device == port.device;
    in_use_listed = in_use_listed || in_use;
    entry->setCheckable(true);
    entry->setChecked(in_use);
    entry->setEnabled(can_choose);
    entry->setActionGroup(group);
    const std::string name = port.name_to_store();
    // The name is captured by value because the listed ports are gone once the menu is built.
    connect(entry, &QAction::triggered, this, [this, name] { choose(name); });
  }
  if (!in_use_listed) {
    // A pty or an unplugged adapter: not listed, but in use, and drawn as plainly as the others.
    QString text = QString::fromUtf8(choice.device);
    // A path that no longer exists is marked as not connected, so the checked entry explains
    // itself.
    if (check_device(choice.device) == DeviceCheck::Missing) {
      text += QString::fromUtf8(window_texts::kNotConnected);
    }
    QAction* entry = menu.addAction(text);
    entry->setCheckable(true);
    entry->setChecked(true);
    entry->setEnabled(can_choose);
    entry->setActionGroup(group);
  }
  menu.addSeparator();
  QAction* find = menu.addAction(QString::fromUtf8(window_texts::kFindPanel));
  find->setEnabled(can_choose);
  // Only emits find_panel_requested; the search is left to whatever is connected to that signal.
  connect(find, &QAction::triggered, this, &PortSelector::find_panel_requested);
  QAction* other = menu.addAction(QString::fromUtf8(window_texts::kOtherDevice));
  other->setEnabled(can_choose);
  // The window is captured by reference, so it must outlive this menu's actions.
  connect(other, &QAction::triggered, this, [this, &window] { ask_other_device(window); });
}

void PortSelector::ask_other_device(QWidget& window) {
  QInputDialog ask(&window);
  ask.setWindowTitle(QString::fromUtf8(window_texts::kSerialPortMenu));
  ask.setLabelText(QString::fromUtf8(window_texts::kOtherDeviceLabel));
  // The box starts with the current device, so a small change to the path needs little typing.
  ask.setTextValue(QString::fromUtf8(current().device));
  ask.setOkButtonText(QString::fromUtf8(window_texts::kOkButton));
  ask.setCancelButtonText(QString::fromUtf8(window_texts::kCancelButton));
  // Cancel, closing the box, or an answer that is blank after trimming leaves the choice as it
  // was.
  if (answer_over(ask, window) != QDialog::Accepted) return;
  const QString device = ask.textValue().trimmed();
  if (device.isEmpty()) return;
  if (keep_device(window, device)) choose(device.toStdString());
}

// Keeps a character device without asking. A missing path or a path that is not a character device
// opens a box, and only its use-it button returns true. Cancel, Escape or closing the box return
// false.
bool PortSelector::keep_device(QWidget& window, const QString& device) {
  const char* problem = nullptr;
  switch (check_device(device.toStdString())) {
    case DeviceCheck::CharacterDevice:
      return true;
    case DeviceCheck::Missing:
      problem = window_texts::kDeviceMissing;
      break;
    case DeviceCheck::NotCharacterDevice:
      problem = window_texts::kNotCharacterDevice;
      break;
  }
  QMessageBox box(&window);
  box.setObjectName(QStringLiteral("DeviceCheckBox"));
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QString::fromUtf8(window_texts::kSerialPortMenu));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromUtf8(problem).arg(device));
  QPushButton* use =
      box.addButton(QString::fromUtf8(window_texts::kUseItButton), QMessageBox::AcceptRole);
  // Cancel is the default button, so pressing Return alone does not keep a doubtful path.
  box.setDefaultButton(
      box.addButton(QString::fromUtf8(window_texts::kCancelButton), QMessageBox::RejectRole));
  answer_over(box, window);
  return box.clickedButton() == use;
}

// Choosing only stores the name; current() reads it back on its next call.
void PortSelector::choose(const std::string& device) { remember_port(device); }

std::vector<SystemPort> PortSelector::ports_to_search() const {
  // Hands the current device to ports_to_probe together with the full list, so that function
  // decides the order and which ports to search.
  return ports_to_probe(list_ports_(), current().device);
}

// The hint points at the environment when that is where the failing port came from, and otherwise
// suggests choosing another port; both name the device.
QString PortSelector::failure_hint() const {
  const PortChoice choice = current();
  if (choice.reason == PortReason::Environment) {
    return QString::fromUtf8(window_texts::kSetInEnvironmentHint)
        .arg(QString::fromUtf8(choice.device));
  }
  return QString::fromUtf8(window_texts::kChooseAnotherHint).arg(QString::fromUtf8(choice.device));
}

}  // namespace kvt

#include "moc_port_selector.cpp"
