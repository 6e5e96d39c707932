/*
 * Renders a configuration view two ways: as aligned text for people and as an indented JSON object
 * for scripts. The text escapes names with visible_text, while the JSON carries them as UTF-8
 * strings and adds each switch's module and channel, the codes and the values that are not
 * settings.
 */
#include "cli/text_and_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <sstream>

#include "cli/cli_texts.h"
#include "model/visible_text.h"

namespace kvt::cli {
namespace {

// The columns of the text for people.
constexpr std::size_t kValueColumn = 22;
// Switch lines put the setting at character 6 and any designation at character 15, counted from 0
// at the start of the line.
constexpr std::size_t kSettingColumn = 6;
constexpr std::size_t kDesignationColumn = 15;

}  // namespace

std::string as_text(const ConfigurationView& view) {
  std::ostringstream out;
  // Each value starts in one column after its label.
  const auto labelled = [&out](std::string_view label, const std::string& value) {
    std::string line(label);
    // The label is padded with spaces to 22 characters: PANEL NAME (10 characters) gets 12 spaces,
    // so its value starts at character 22.
    line.resize(kValueColumn, ' ');
    out << line << value << '\n';
  };
  // Names come from a file or a panel: escaped, they cannot drive the terminal or break a line.
  labelled(cli_texts::kPanelNameLabel, visible_text(view.panel));
  for (std::size_t i = 0; i < view.switches.size(); ++i) {
    const SwitchView& s = view.switches[i];
    // Switches are numbered from 1, in the text as in the JSON.
    std::string line = cli_texts::switch_label(static_cast<int>(i + 1));
    line.resize(kSettingColumn, ' ');
    line += s.setting;
    // Without a designation the line ends at its setting, with no trailing spaces.
    if (!s.designation.empty()) {
      line.resize(kDesignationColumn, ' ');
      line += visible_text(s.designation);
    }
    out << line << '\n';
  }
  labelled(cli_texts::kIndependentLightingLabel,
           std::string(view.independent_lighting ? cli_texts::kOn : cli_texts::kOff));
  labelled(cli_texts::kIndicatorLabel, cli_texts::percent(view.indicator_percent));
  labelled(cli_texts::kBackLightLabel, cli_texts::percent(view.backlight_percent));
  return out.str();
}

std::string as_json(const ConfigurationView& view, const std::vector<NotSetting>& not_settings) {
  QJsonArray switches;
  for (std::size_t i = 0; i < view.switches.size(); ++i) {
    const SwitchView& s = view.switches[i];
    switches.append(QJsonObject{
        {"switch", static_cast<int>(i + 1)},
        {"module", QString::fromUtf8(s.module)},
        {"channel", s.channel ? QJsonValue(*s.channel) : QJsonValue(QJsonValue::Null)},
        {"designation", QString::fromUtf8(s.designation)},
    });
  }
  // Codes are null when the view has none and an array of numbers otherwise, so a view without
  // codes differs from an empty list.
  QJsonValue codes(QJsonValue::Null);
  if (view.codes) {
    QJsonArray bytes;
    for (const std::int16_t code : *view.codes) bytes.append(code);
    codes = bytes;
  }
  QJsonArray not_setting_values;
  for (const NotSetting& value : not_settings) {
    not_setting_values.append(QJsonObject{
        {"what", QString::fromUtf8(value.what)},
        {"value", value.value},
        {"shown", QString::fromUtf8(value.shown)},
    });
  }
  const QJsonObject object{
      {"panel", QString::fromUtf8(view.panel)},
      {"switches", switches},
      {"independent_lighting", view.independent_lighting},
      {"indicator_percent", view.indicator_percent},
      {"backlight_percent", view.backlight_percent},
      {"codes", codes},
      {"not_settings", not_setting_values},
  };
  return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace kvt::cli
