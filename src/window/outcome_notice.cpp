/*
 * Gives the window a notice that can be heard but not seen. It is a zero-sized child that takes no
 * focus. An accessibility factory, matched on its class name, presents it to assistive technology
 * as a notification. Each announce shows it again under a new accessible name.
 */
#include "window/outcome_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kvt {
namespace {

QAccessibleInterface* notice_accessibility(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(OutcomeNotice::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

OutcomeNotice::OutcomeNotice(QWidget& window) : QWidget(&window) {
  // Once for the program: Qt keeps every factory it is given.
  static const bool factory_installed = (QAccessible::installFactory(notice_accessibility), true);
  Q_UNUSED(factory_installed);
  setObjectName(QStringLiteral("OutcomeNotice"));
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
}

void OutcomeNotice::announce(const QString& outcome) {
  // Hiding it first lets the following show take effect even while the notice is already visible.
  hide();
  setAccessibleName(outcome);
  show();
}

}  // namespace kvt

#include "moc_outcome_notice.cpp"
