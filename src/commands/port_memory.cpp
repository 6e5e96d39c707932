/*
 * Reads and writes the window's chosen port under one settings key, through stored_setting and
 * store_setting. A stored value becomes the device only when flaw_of finds nothing wrong with it;
 * otherwise the device stays empty and the flaw goes with it.
 */
#include "commands/port_memory.h"

#include <QString>
#include <algorithm>

#include "files/settings_file.h"

namespace kvt {
namespace {

const QString kPortKey = QStringLiteral("link/port");

// Why `stored` cannot name a device; none when it can.
std::optional<StoredPortFlaw> flaw_of(const QString& stored) {
  if (stored.isEmpty()) return StoredPortFlaw::Empty;
  // NUL is tested before other control characters, so a NUL reports HoldsNul and not HoldsControl.
  if (stored.contains(QChar(u'\0'))) return StoredPortFlaw::HoldsNul;
  const bool has_control = std::any_of(
      stored.begin(), stored.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
  if (has_control) return StoredPortFlaw::HoldsControl;
  if (!stored.startsWith(u'/')) return StoredPortFlaw::NotAbsolute;
  return std::nullopt;
}

}  // namespace

RememberedPort remembered_port() {
  const QVariant value = stored_setting(kPortKey);
  if (!value.isValid()) return {};
  const QString stored = value.toString();
  const std::optional<StoredPortFlaw> flaw = flaw_of(stored);
  if (flaw) return {{}, flaw};
  return {stored.toStdString(), {}};
}

void remember_port(const std::string& device) {
  // Nothing is checked here; a flawed value is caught only when it is read back.
  store_setting(kPortKey, QString::fromStdString(device));
}

}  // namespace kvt
