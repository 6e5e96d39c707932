/*
 * A push button that paints its own caption, centred and word-wrapped, and clicks once on a plain
 * Return or Enter press.
 */
#include "window/command_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kvt {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

void CommandButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // The style draws the bevel with no text, so only the caption drawn below appears, wrapped
  // instead of cut.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // The caption is inset two pixels from each side of the style's content area.
  area.adjust(2, 0, -2, 0);
  // While pressed, the caption shifts by the style's own button shift, so it moves with the bevel.
  if (isDown()) {
    area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
  }
  painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                       QPalette::ButtonText);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad modifier is masked off, so the keypad's Enter counts as plain. Any other modifier
  // passes the key to QPushButton.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!enter || !plain) {
    QPushButton::keyPressEvent(event);
    return;
  }
  // Held down, the key presses the button once.
  if (!event->isAutoRepeat()) click();
}

}  // namespace kvt

#include "moc_command_button.cpp"
