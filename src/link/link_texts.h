#pragma once

#include <string>
#include <string_view>

namespace kvt::link_texts {

// What the panel link says of the settings it keeps, word for word.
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

}  // namespace kvt::link_texts
