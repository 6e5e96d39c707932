/*
 * Stores the absolute folder of a chosen file under one settings key, and reads that folder back
 * as a string.
 */
#include "window/chooser_folder.h"

#include <QFileInfo>

#include "files/settings_file.h"

namespace kvt {
namespace {
const QString kFolderKey = QStringLiteral("files/folder");
}

QString remembered_folder() { return stored_setting(kFolderKey).toString(); }

void remember_folder_of(const QString& chosen_file) {
  store_setting(kFolderKey, QFileInfo(chosen_file).absolutePath());
}

}  // namespace kvt
