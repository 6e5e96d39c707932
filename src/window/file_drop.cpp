/*
 * Watches the window and its line edits for drags, and accepts only a single local file whose name
 * ends in .kvc, ignoring case. It emits dropped with the path once the drop event has returned.
 */
#include "window/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace kvt {

FileDrop::FileDrop(QWidget& window) : QObject(&window) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
  // A filter on a line edit sees drag events before the box does. Only the line edits that exist
  // at this point are covered.
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) box->installEventFilter(this);
}

std::optional<QString> FileDrop::configuration_file(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  // Several files or a non-local URL are refused.
  if (urls.size() != 1 || !urls.first().isLocalFile()) return std::nullopt;
  const QString path = urls.first().toLocalFile();
  if (!path.endsWith(QStringLiteral(".kvc"), Qt::CaseInsensitive)) return std::nullopt;
  return path;
}

bool FileDrop::eventFilter(QObject* /*watched*/, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drag = static_cast<QDropEvent*>(event);
  const QMimeData* data = drag->mimeData();
  // Text for a text box is not a file: the box handles it.
  if (data == nullptr || !data->hasUrls()) return false;
  const std::optional<QString> file = configuration_file(*data);
  if (!file) {
    // A URL drag of any other kind is refused and consumed, so neither the window nor a box takes
    // it.
    drag->ignore();
    return true;
  }
  drag->acceptProposedAction();
  if (type == QEvent::Drop) {
    // Queued, so the dropped signal's receivers run from the event loop after this drop event has
    // returned.
    QMetaObject::invokeMethod(
        this, [this, path = *file] { emit dropped(path); }, Qt::QueuedConnection);
  }
  return true;
}

}  // namespace kvt

#include "moc_file_drop.cpp"
