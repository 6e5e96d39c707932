/*
 * Checks the numbering that ties each switch to its window controls, a module list, a channel list
 * and a designation box, and the reverse lookups list_role and switch_of_list that lead from a
 * list back to its switch. It also checks that every list and box number from 1 to its count is
 * reached once, that list_index, box_index and text_box_index map those numbers onto gap-free
 * 0-based array positions, and that a number the window lacks throws std::out_of_range.
 */
#include "model/switch_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace kvt {
namespace {

// Expected control numbers for one switch, as the window's tests use them.
struct SwitchControlsCase {
  int switch_number;
  int module_list;
  int channel_list;
  int designation_box;
};

// The window's names of each switch's controls, by which the window's tests find them: SW1 is set
// in List1, List2 and Text3.
constexpr SwitchControlsCase kSwitchControlsCases[] = {
    {1, 1, 2, 3},   {2, 3, 4, 4},   {3, 5, 6, 5},    {4, 7, 8, 6},    {5, 9, 10, 7},
    {6, 11, 12, 8}, {7, 13, 14, 9}, {8, 15, 16, 10}, {9, 17, 18, 11}, {10, 19, 20, 12},
};

// The table follows module list 2k-1, channel list 2k and box k+2; SW4, for example, gives lists 7
// and 8 and box 6.
TEST(SwitchRows, EachSwitchHasItsOwnListsAndBoxAndTheyLeadBackToIt) {
  for (const SwitchControlsCase& c : kSwitchControlsCases) {
    const int k = c.switch_number;
    EXPECT_EQ(module_list(k), c.module_list) << "SW" << k;
    EXPECT_EQ(channel_list(k), c.channel_list) << "SW" << k;
    EXPECT_EQ(designation_box(k), c.designation_box) << "SW" << k;

    EXPECT_EQ(list_role(module_list(k)), ListRole::Module) << "SW" << k;
    EXPECT_EQ(list_role(channel_list(k)), ListRole::Channel) << "SW" << k;
    // Both lists of a switch must lead back to that switch and to no other.
    EXPECT_EQ(switch_of_list(module_list(k)), k);
    EXPECT_EQ(switch_of_list(channel_list(k)), k);
  }
  // The two panel-wide lists have roles of their own and belong to no switch, so switch_of_list
  // refuses them further down.
  EXPECT_EQ(list_role(kIndicatorList), ListRole::Indicator);
  EXPECT_EQ(list_role(kBackLightList), ListRole::BackLight);
}

// Every list and every box the window has is one control, of one switch or of the panel.
TEST(SwitchRows, EveryControlNumberIsReachedExactlyOnce) {
  // Multisets rather than sets, so a number reached twice stays in the count and makes the
  // comparison fail instead of being merged away.
  std::multiset<int> lists = {kIndicatorList, kBackLightList};
  std::multiset<int> boxes = {kStatusBoxNumber, kPanelNameBox};
  for (int k = 1; k <= kSwitchCount; ++k) {
    lists.insert({module_list(k), channel_list(k)});
    boxes.insert(designation_box(k));
  }
  std::multiset<int> all_lists;
  // Expected: each number from 1 to the count exactly once.
  for (int n = 1; n <= kListCount; ++n) all_lists.insert(n);
  std::multiset<int> all_boxes;
  for (int n = 1; n <= kBoxCount; ++n) all_boxes.insert(n);
  EXPECT_EQ(lists, all_lists);
  EXPECT_EQ(boxes, all_boxes);
}

// The arrays that hold one entry per control are filled exactly, without a gap or a clash.
TEST(SwitchRows, DenseIndicesCoverTheirArrays) {
  // list_index taken over 1..kListCount must give 0..kListCount-1 in that order.
  std::vector<int> list_indices;
  for (int n = 1; n <= kListCount; ++n) list_indices.push_back(list_index(n));
  std::vector<int> box_indices;
  for (int n = 1; n <= kBoxCount; ++n) box_indices.push_back(box_index(n));
  std::vector<int> text_box_indices;
  // The status box has no text-box index (text_box_index refuses it below), so it is skipped, and
  // the rest must still count up from 0 to kTextBoxCount-1.
  for (int n = 1; n <= kBoxCount; ++n) {
    if (n != kStatusBoxNumber) text_box_indices.push_back(text_box_index(n));
  }
  // counting_up(3) gives {0, 1, 2}.
  auto counting_up = [](int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) indices.push_back(i);
    return indices;
  };
  EXPECT_EQ(list_indices, counting_up(kListCount));
  EXPECT_EQ(box_indices, counting_up(kBoxCount));
  EXPECT_EQ(text_box_indices, counting_up(kTextBoxCount));
}

// Each lookup throws for a number outside the window rather than returning some other control's
// number.
TEST(SwitchRows, NumbersTheWindowDoesNotHaveAreRefused) {
  EXPECT_THROW(module_list(0), std::out_of_range);
  EXPECT_THROW(channel_list(kSwitchCount + 1), std::out_of_range);
  EXPECT_THROW(list_role(0), std::out_of_range);
  EXPECT_THROW(list_role(kListCount + 1), std::out_of_range);
  EXPECT_THROW(switch_of_list(kIndicatorList), std::out_of_range);
  EXPECT_THROW(list_index(kListCount + 1), std::out_of_range);
  EXPECT_THROW(box_index(0), std::out_of_range);
  EXPECT_THROW(text_box_index(kStatusBoxNumber), std::out_of_range);
  EXPECT_THROW(text_box_index(kBoxCount + 1), std::out_of_range);
}

}  // namespace
}  // namespace kvt
