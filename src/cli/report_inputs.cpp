/*
 * Turns the paths a report is given into its configuration files: files are kept as named, folders
 * are expanded to the .kvc entries directly in them, and the result is sorted by file name and
 * then reduced to one name per file. A folder that cannot be read clears `all_read`, but the other
 * paths are still used.
 */
#include "cli/report_inputs.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <variant>

#include "cli/cli_texts.h"
#include "cli/console.h"
#include "commands/journal_reading.h"
#include "model/visible_text.h"

namespace kvt::cli {
namespace {

bool is_configuration_file(const std::filesystem::path& name) {
  // The extension is compared case-insensitively, so a.KVC and a.Kvc both match.
  std::string extension = name.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".kvc";
}

// Adds the .kvc files directly in `folder` to `files`; false, said, when it cannot be read.
bool add_folder(const std::string& folder, std::vector<std::string>& files) {
  std::error_code error;
  const std::size_t before = files.size();
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code unknown;
    // std::filesystem's is_directory returns false when the check fails, so an entry whose type
    // cannot be checked is kept.
    if (is_configuration_file(entry->path()) && !entry->is_directory(unknown)) {
      files.push_back(entry->path().string());
    }
  }
  if (error) {
    Console::say(cli_texts::folder_unreadable(visible_text(folder), error.message()));
    return false;
  }
  // A folder read to its end but holding no .kvc file is not a failure; it is only said.
  if (files.size() == before)
    Console::say(cli_texts::no_configuration_file_in(visible_text(folder)));
  return true;
}

// What makes two names one file: its device and inode, or, for a name that reaches no file, the
// name made absolute.
using FileKey = std::variant<std::pair<dev_t, ino_t>, std::string>;

FileKey key_of(const std::string& file) {
  if (const auto identity = identity_of(file)) return *identity;
  return absolute_as_journalled(file);
}

}  // namespace

ReportInputs report_inputs(const std::vector<std::string>& paths) {
  ReportInputs inputs;
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    // A path that does not exist, or cannot be checked, is not a directory here and is kept as a
    // file.
    if (!std::filesystem::is_directory(path, error)) {
      files.push_back(path);
    } else if (!add_folder(path, files)) {
      inputs.all_read = false;
    }
  }
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    const std::string first = std::filesystem::path(a).filename().string();
    const std::string second = std::filesystem::path(b).filename().string();
    // Order is by the name part alone, so /x/b.kvc comes before /a/c.kvc; equal names fall back to
    // the full path.
    return first != second ? first < second : a < b;
  });
  std::set<FileKey> taken;
  for (std::string& file : files) {
    // Sorting comes first, so of two names for one file the one earlier in file-name order is
    // kept.
    if (taken.insert(key_of(file)).second) inputs.files.push_back(std::move(file));
  }
  return inputs;
}

}  // namespace kvt::cli
