/*
 * Form1's side of kvt::Controls and kvt::StatusBox. Lists and text boxes are found by number
 * through list_index and text_box_index, and box number kStatusBoxNumber is sent to the status box
 * instead. Selecting a list or changing Check1 leads to a handler that runs its rule through the
 * controller's run_edit. The status box keeps its whole text in status_text_ and shows only the
 * start that fits. editor_state and show_editor_state read the controls and config_ and put them
 * back for undo and redo, with the controls' signals blocked.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "model/editor_events.h"
#include "model/rules.h"
#include "model/switch_rows.h"
#include "window/form1.h"
#include "window/list_box.h"
#include "window/outcome_notice.h"
#include "window/status_text_fit.h"
#include "window/text_box.h"
#include "window/theme.h"
#include "window/window_controller.h"
#include "window/window_texts.h"

namespace texts = kvt::window_texts;

kvt::PanelConfig& Form1::config() { return config_; }

kvt::PortSelector& Form1::port_selector() { return *port_selector_; }

kvt::Dialogs& Form1::dialogs() { return *dialogs_; }

// Valid only once the lists have been built; list_index maps a list's number to its slot in
// lists_.
kvt::ListBox& Form1::list_box(int list) const { return *lists_[kvt::list_index(list)]; }

kvt::TextBox& Form1::text_box(int box) const { return *text_boxes_[kvt::text_box_index(box)]; }

int Form1::selected(int list) const { return list_box(list).selected_position(); }

void Form1::select(int list, int position) {
  kvt::ListBox& box = list_box(list);
  {
    // The handler runs once below, whether or not the selection changed.
    const QSignalBlocker quiet(box);
    box.set_selected_position(position);
  }
  run_list_handler(list);
}

std::int16_t Form1::item_value(int list, int position) const {
  return list_box(list).item_value(position);
}

void Form1::set_list_visible(int list, bool visible) { list_box(list).setVisible(visible); }

std::string Form1::text(int box) const {
  // Gives the whole text, not the part the box may show cut short.
  if (box == kvt::kStatusBoxNumber) {
    return status_text_.toStdString();
  }
  return text_box(box).text().toStdString();
}

void Form1::set_text(int box, const std::string& text) {
  if (box == kvt::kStatusBoxNumber) {
    set_status_text(text);
    return;
  }
  text_box(box).set_program_text(QString::fromStdString(text));
}

void Form1::set_box_visible(int box, bool visible) {
  if (box == kvt::kStatusBoxNumber) {
    set_status_visible(visible);
    return;
  }
  text_box(box).setVisible(visible);
}

bool Form1::ticked() const { return check1_->isChecked(); }

// Check1's handler runs from its toggled signal, so a change by code and a click by the user
// run it alike, once per real change.
void Form1::set_ticked(bool ticked) { check1_->setChecked(ticked); }

void Form1::set_status_text(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // The pairs go first so each becomes one newline: "A\r\nB" gives "A\nB", where replacing '\r'
  // first would give "A\n\nB".
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Every byte of a command says "COMMUNICATIONS OK" again; laying the same text out anew each
  // time was a good part of a command's CPU.
  if (shown == status_text_) return;
  status_text_ = shown;
  // Polishing first lets the style settle the font and frame before they are measured.
  status_box_->ensurePolished();
  // The area the text must fit: a contents rect of 200 by 40 pixels leaves 198 by 38 after
  // kStatusMargin on each side.
  const QRect inside = status_box_->contentsRect().adjusted(kStatusMargin, kStatusMargin,
                                                            -kStatusMargin, -kStatusMargin);
  const QString part = kvt::shown_part(status_text_, status_box_->font(), inside.size(),
                                       QString::fromUtf8(texts::kStatusCutMark));
  status_box_->setPlainText(part);
  // The tooltip carries the whole text only when the box shows part of it; otherwise it is
  // cleared.
  status_box_->setToolTip(part == status_text_ ? QString() : status_text_);
  describe_status();
}

void Form1::set_status_colour(kvt::StatusColour colour) {
  // Recorded before the early return, so a repeat of the same colour still counts; yellow means no
  // outcome yet.
  outcome_shown_ = colour != kvt::StatusColour::Yellow;
  QPalette colours = status_box_->palette();
  // An unchanged colour skips setPalette and the repaint it brings.
  if (colours.color(QPalette::Base) == kvt::theme::status_colour(colour)) return;
  colours.setColor(QPalette::Base, kvt::theme::status_colour(colour));
  status_box_->setPalette(colours);
}

void Form1::set_status_visible(bool visible) {
  status_box_->setVisible(visible);
  describe_status();
}

void Form1::describe_status() {
  // isHidden reads the box's own hidden flag, so the text is still described before the window
  // itself is shown.
  status_box_->setAccessibleDescription(status_box_->isHidden() ? QString() : status_text_);
}

void Form1::announce_outcome() {
  QAccessibleEvent alert(status_box_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  outcome_notice_->announce(status_text_);
}

void Form1::run_list_handler(int list) {
  controller_->run_edit([this, list] { kvt::on_list_selected(config_, *this, list); });
}

void Form1::run_check1_handler() {
  controller_->run_edit([this] { kvt::on_check1_changed(config_, *this); });
}

// The state's arrays hold the controls in the order of lists_ and text_boxes_.
kvt::EditorState Form1::editor_state() const {
  kvt::EditorState state;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    state.selected[i] = lists_[i]->selected_position();
    // isHidden rather than isVisible, so a state read while the window is not yet shown still
    // records the list as shown.
    state.list_shown[i] = !lists_[i]->isHidden();
  }
  for (std::size_t i = 0; i < text_boxes_.size(); ++i) {
    state.texts[i] = text_boxes_[i]->text().toStdString();
    state.box_shown[i] = !text_boxes_[i]->isHidden();
  }
  state.ticked = ticked();
  state.config = config_;
  return state;
}

void Form1::show_editor_state(const kvt::EditorState& state) {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    kvt::ListBox& box = *lists_[i];
    {
      // Blocked so putting the selection back runs no handler.
      const QSignalBlocker quiet(box);
      box.set_selected_position(state.selected[i]);
    }
    box.setVisible(state.list_shown[i]);
  }
  for (std::size_t i = 0; i < text_boxes_.size(); ++i) {
    kvt::TextBox& box = *text_boxes_[i];
    const QString wanted = QString::fromStdString(state.texts[i]);
    // The same text put there again would move the cursor of a box the technician is in.
    if (box.text() != wanted) box.set_program_text(wanted);
    box.setVisible(state.box_shown[i]);
  }
  {
    // Blocked because Check1's toggled signal would run its handler.
    const QSignalBlocker quiet(check1_);
    check1_->setChecked(state.ticked);
  }
  config_ = state.config;
}
