/*
 * Runs the dialog's own event loop to the end, then activates the window before returning the
 * dialog's result.
 */
#include "window/modal_answer.h"

#include <QDialog>
#include <QWidget>

namespace kvt {

int answer_over(QDialog& dialog, QWidget& window) {
  const int answer = dialog.exec();
  window.activateWindow();
  return answer;
}

}  // namespace kvt
