#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPoint>
#include <QWidget>

namespace kvt::testing {

// The "SERIAL PORT" submenu of the window's context menu opened last, or null before any opened.
inline QMenu* serial_port_menu(QWidget& window) {
  const auto menus = window.findChildren<QMenu*>(QStringLiteral("SerialPortMenu"));
  return menus.isEmpty() ? nullptr : menus.last();
}

// Right-clicks the window's background near its top left corner and returns the "SERIAL PORT"
// submenu of the context menu that opens.
inline QMenu* right_click(QWidget& window) {
  const QPoint where(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, where, window.mapToGlobal(where));
  QApplication::sendEvent(&window, &event);
  return serial_port_menu(window);
}

// Right-clicks the window as right_click does and returns the whole context menu that opens.
inline QMenu* right_click_menu(QWidget& window) {
  QMenu* ports = right_click(window);
  return ports == nullptr ? nullptr : qobject_cast<QMenu*>(ports->parentWidget());
}

// Right-clicks the window, chooses the context menu's entry `text` and lets the menu close, as a
// user's click on the entry does. False, with nothing chosen, when the entry is missing or off.
inline bool choose_in_context_menu(QWidget& window, const QString& text) {
  QMenu* menu = right_click_menu(window);
  if (menu == nullptr) return false;
  QAction* chosen = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text() == text) chosen = action;
  }
  const bool choosable = chosen != nullptr && chosen->isEnabled();
  if (choosable) chosen->trigger();
  menu->close();
  return choosable;
}

}  // namespace kvt::testing
