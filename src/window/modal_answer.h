#pragma once

class QDialog;
class QWidget;

namespace kvt {

// Shows `dialog` over `window` until it is answered and returns the answer, then gives the
// keyboard back to the window. Without a window manager, or before one acts, the keys would go
// nowhere once the dialog has gone, and a technician working by keyboard would need the mouse.
int answer_over(QDialog& dialog, QWidget& window);

}  // namespace kvt
