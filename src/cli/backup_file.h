#pragma once

#include <string>

#include "model/configuration.h"

namespace kvt::cli {

// Saves `before`, what the panel held before a write (the backup its journal entry kept), as the
// configuration file `path`, exactly as read -o saves what a read brought: the bytes loaded as a
// read loads them, `panel_name` as the panel name, the designations empty. Values that are no
// setting are named, and how the save ended is said, as after a read. Returns the exit status.
int save_backup_file(const ConfigurationBytes& before, const std::string& panel_name,
                     const std::string& path);

}  // namespace kvt::cli
