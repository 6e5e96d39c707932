#pragma once

#include <array>
#include <stdexcept>
#include <string>

// The window's numbered controls and what each is for. Everything that needs a control of a
// switch asks here (module_list(k), switch_of_list(n), ...): the numbers are the controls' names
// in the window (List1, Text3, ...), so they are written down once, in this table.
namespace kvt {

inline constexpr int kSwitchCount = 10;
inline constexpr int kListCount = 22;                // List1..List22
inline constexpr int kBoxCount = 12;                 // Text1..Text12
inline constexpr int kTextBoxCount = kBoxCount - 1;  // all but the status box

// The controls through which one switch is set: the module and the channel it is assigned to,
// and its designation.
struct SwitchControls {
  int module_list;
  int channel_list;
  int designation_box;
};

// Switch k's controls are row k - 1.
inline constexpr std::array<SwitchControls, kSwitchCount> kSwitchControls{{
    {1, 2, 3},
    {3, 4, 4},
    {5, 6, 5},
    {7, 8, 6},
    {9, 10, 7},
    {11, 12, 8},
    {13, 14, 9},
    {15, 16, 10},
    {17, 18, 11},
    {19, 20, 12},
}};

// The controls that serve the whole panel.
inline constexpr int kIndicatorList = 21;
inline constexpr int kBackLightList = 22;
inline constexpr int kStatusBoxNumber = 1;
inline constexpr int kPanelNameBox = 2;

// What a list is for: the rule its selection runs and the items it offers follow from it.
enum class ListRole { Module, Channel, Indicator, BackLight };

[[noreturn]] inline void no_such_control(const char* kind, int number) {
  throw std::out_of_range("there is no " + std::string(kind) + std::to_string(number));
}

constexpr const SwitchControls& controls_of_switch(int switch_number) {
  if (switch_number < 1 || switch_number > kSwitchCount) no_such_control("SW", switch_number);
  return kSwitchControls[static_cast<std::size_t>(switch_number - 1)];
}

constexpr int module_list(int switch_number) {
  return controls_of_switch(switch_number).module_list;
}
constexpr int channel_list(int switch_number) {
  return controls_of_switch(switch_number).channel_list;
}
constexpr int designation_box(int switch_number) {
  return controls_of_switch(switch_number).designation_box;
}

constexpr ListRole list_role(int list) {
  if (list == kIndicatorList) return ListRole::Indicator;
  if (list == kBackLightList) return ListRole::BackLight;
  for (const SwitchControls& row : kSwitchControls) {
    if (list == row.module_list) return ListRole::Module;
    if (list == row.channel_list) return ListRole::Channel;
  }
  no_such_control("List", list);
}

// The switch a module or channel list sets.
constexpr int switch_of_list(int list) {
  for (int k = 1; k <= kSwitchCount; ++k) {
    if (list == module_list(k) || list == channel_list(k)) return k;
  }
  no_such_control("switch set by List", list);
}

// Where a control is kept among its kind, for arrays that hold one entry per control: list n at
// list_index(n) (0..kListCount - 1), box n at box_index(n), and a name or designation box, the
// boxes the technician types in, at text_box_index(n) (0..kTextBoxCount - 1).
constexpr int list_index(int list) {
  if (list < 1 || list > kListCount) no_such_control("List", list);
  return list - 1;
}
constexpr int box_index(int box) {
  if (box < 1 || box > kBoxCount) no_such_control("Text", box);
  return box - 1;
}
constexpr int text_box_index(int box) {
  if (box == kStatusBoxNumber) no_such_control("name or designation box Text", box);
  return box < kStatusBoxNumber ? box_index(box) : box_index(box) - 1;
}

// The controls' names in the window, by which tests and the focus order find them.
inline std::string list_name(int list) { return "List" + std::to_string(list); }
inline std::string box_name(int box) { return "Text" + std::to_string(box); }

}  // namespace kvt
