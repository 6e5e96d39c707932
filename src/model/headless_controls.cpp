/*
 * Keeps the window's control state in plain arrays, reached through list_index and box_index, and
 * hands each change that has a handler back to the rules with this object as the controls. select
 * calls on_list_selected and set_ticked calls on_check1_changed, both on the shared PanelConfig,
 * so the rules can read and change any control while they run. Each list offers the items of the
 * table its role picks, so a list's selection bounds and item values both follow that table.
 */
#include "model/headless_controls.h"

#include <span>
#include <stdexcept>

#include "model/editor_events.h"
#include "model/rules.h"
#include "model/switch_rows.h"
#include "model/tables.h"

namespace kvt {
namespace {

// Module lists get the module table and channel lists the channel table. The indicator and
// back-light lists both fall through to the intensity table. list_role throws out_of_range for a
// number that names no list.
std::span<const ListItem> items_of(int list) {
  const ListRole role = list_role(list);
  if (role == ListRole::Module) return kModuleTable;
  if (role == ListRole::Channel) return kChannelTable;
  return kIntensityTable;
}

}  // namespace

HeadlessControls::HeadlessControls(PanelConfig& config, Dialogs& dialogs)
    : config_(config), dialogs_(dialogs) {
  // Every list starts with kNoSelection and keeps it until a select.
  selection_.fill(kNoSelection);
  list_visible_.fill(true);
  box_visible_.fill(true);
}

int HeadlessControls::selected(int list) const { return selection_[list_index(list)]; }

void HeadlessControls::select(int list, int position) {
  const int count = static_cast<int>(items_of(list).size());
  // An out-of-range position, such as -1 or the table's size, clears the selection instead of
  // failing. The list's handler still runs.
  selection_[list_index(list)] = (position >= 0 && position < count) ? position : kNoSelection;
  on_list_selected(config_, *this, list);
}

std::int16_t HeadlessControls::item_value(int list, int position) const {
  const std::span<const ListItem> items = items_of(list);
  // Unlike select, a bad position here throws. For example, position 40 on the intensity table
  // names the list and the position in the message.
  if (position < 0 || position >= static_cast<int>(items.size())) {
    throw std::out_of_range("List" + std::to_string(list) + " has no item at position " +
                            std::to_string(position));
  }
  return items[static_cast<std::size_t>(position)].value;
}

void HeadlessControls::set_list_visible(int list, bool visible) {
  list_visible_[list_index(list)] = visible;
}

bool HeadlessControls::list_visible(int list) const { return list_visible_[list_index(list)]; }

std::string HeadlessControls::text(int box) const { return texts_[box_index(box)]; }

void HeadlessControls::set_text(int box, const std::string& text) { texts_[box_index(box)] = text; }

void HeadlessControls::set_box_visible(int box, bool visible) {
  box_visible_[box_index(box)] = visible;
}

bool HeadlessControls::box_visible(int box) const { return box_visible_[box_index(box)]; }

bool HeadlessControls::ticked() const { return ticked_; }

void HeadlessControls::set_ticked(bool ticked) {
  // Setting the value it already has runs no handler, so on_check1_changed runs only on a real
  // change.
  if (ticked == ticked_) return;
  ticked_ = ticked;
  on_check1_changed(config_, *this);
}

Dialogs& HeadlessControls::dialogs() { return dialogs_; }

}  // namespace kvt
