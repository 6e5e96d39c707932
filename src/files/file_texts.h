#pragma once

#include <string>
#include <string_view>

namespace kvt::file_texts {

// Why a configuration file could not be read or saved: our own reasons, in capitals. A reason
// the system gives keeps its own letters, because it may hold a path, and on Linux "/TMP/X.KVC"
// names another file than "/tmp/x.kvc".
inline constexpr std::string_view kIsAFolder = "IT IS A FOLDER";
inline constexpr std::string_view kNotARegularFile = "NOT A REGULAR FILE";
inline constexpr std::string_view kLargerThanLimit = "LARGER THAN 1 MiB";
inline constexpr std::string_view kCutShort = "CUT SHORT: NO LINE END";
inline constexpr std::string_view kDiskFull =
    "NOT ALL OF IT COULD BE WRITTEN, THE DISK MAY BE FULL";

// What `kvt-config ports` says of a settings file that is not read, and why.
inline std::string settings_file_ignored(const std::string& path, const std::string& reason) {
  return "The settings file " + path + " is ignored: " + reason + ".";
}
inline constexpr std::string_view kSettingsNotRegularFile = "it is not a regular file";
inline constexpr std::string_view kSettingsTooLarge = "it is larger than 64 KiB";
inline constexpr std::string_view kSettingsUnparsable = "it cannot be parsed";
inline std::string settings_unreadable(const std::string& system_text) {
  return "it cannot be read (" + system_text + ")";
}

}  // namespace kvt::file_texts
