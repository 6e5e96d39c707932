/*
 * Builds the main window from the layout tables and wires it to a WindowController that runs the
 * commands. The order of construction matters. The controls are made back to front, then captions
 * are tied to their controls and the focus order is set by object name. Only then are the port
 * selector, EditHistory, controller, actions and FileDrop created, because they work on the
 * finished controls. Form1 is passed to the controller three times beside config_, and its public
 * methods forward to the controller. A list's selection and Check1's toggle run handlers in Form1,
 * and a text box's finished edit records one edit.
 */
#include "window/form1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/setting_words.h"
#include "model/switch_rows.h"
#include "model/tables.h"
#include "window/command_button.h"
#include "window/edit_history.h"
#include "window/file_drop.h"
#include "window/form_layout.h"
#include "window/list_box.h"
#include "window/modal_answer.h"
#include "window/outcome_notice.h"
#include "window/panel_picture.h"
#include "window/port_selector.h"
#include "window/qt_dialogs.h"
#include "window/text_box.h"
#include "window/theme.h"
#include "window/window_actions.h"
#include "window/window_controller.h"
#include "window/window_icon.h"
#include "window/window_texts.h"
#include "window/wrapping_check_box.h"

namespace layout = kvt::layout;
namespace texts = kvt::window_texts;
using kvt::theme::LayoutFont;

namespace {

// Lists and boxes are found by their numbered names, such as "List5" or "Text3". A Named stop
// carries its object name as it stands.
std::string focus_stop_name(const layout::FocusStop& stop) {
  switch (stop.kind) {
    case layout::FocusStop::Kind::List:
      return kvt::list_name(stop.number);
    case layout::FocusStop::Kind::Box:
      return kvt::box_name(stop.number);
    case layout::FocusStop::Kind::Named:
      break;
  }
  return stop.name;
}

// Switch labels, tooltips and accessible names all take the switch's name from this one function.
QString switch_name(int switch_number) {
  return QString::fromUtf8(kvt::setting_words::switch_label(switch_number));
}

// What a screen reader says for a control: its name, and what it does, which is what its tooltip
// tells the eye unless said otherwise.
void describe(QWidget& control, const QString& name, const QString& does) {
  control.setAccessibleName(name);
  control.setAccessibleDescription(does);
}

// Reads the tooltip, so the tooltip must be set before this call, as the panel name and
// designation boxes do.
void describe(QWidget& control, const QString& name) { describe(control, name, control.toolTip()); }

// The caption is word-wrapped, aligned top-left and owned by parent.
QLabel* make_caption(QWidget& parent, const QString& name, const QString& text, QRect geometry) {
  auto* caption = new QLabel(text, &parent);
  caption->setObjectName(name);
  caption->setGeometry(geometry);
  caption->setWordWrap(true);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return caption;
}

}  // namespace

Form1::Form1(std::unique_ptr<kvt::Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(std::move(dialogs)) {
  // A null dialogs argument gets QtDialogs shown over this window.
  if (!dialogs_) {
    dialogs_ = std::make_unique<kvt::QtDialogs>(*this);
  }
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(texts::kTitle));
  setWindowIcon(kvt::window_icon());
  setFixedSize(kvt::to_pixels(layout::kClientArea));
  setPalette(kvt::theme::classic_palette());
  setAutoFillBackground(true);
  setFont(kvt::theme::font(LayoutFont::Window));

  // Created from back to front: each control is drawn over the ones made before it.
  build_picture_and_marker();
  build_switch_labels();
  build_captions(*this, false);
  // The frame exists before its captions, which are built next with the frame as their parent.
  QWidget& frame = build_frame();
  build_captions(frame, true);
  build_command_buttons();
  build_text_boxes();
  build_lists(frame);
  tie_captions();
  set_focus_order();

  port_selector_ = new kvt::PortSelector(this);
  // EditHistory calls editor_state in its constructor to take the starting state, so every control
  // must exist by now.
  history_ = new kvt::EditHistory(
      [this] { return editor_state(); },
      [this](const kvt::EditorState& state) { show_editor_state(state); }, this);
  // The controller gets a callback that shows the print dialog and returns whether it was
  // accepted.
  controller_ =
      new kvt::WindowController(*this, config_, *this, *this, *port_selector_, *history_,
                                [this](QPrinter& printer) { return choose_printer(printer); });
  tie_to_controller();
  actions_ = new kvt::WindowActions(*this, *controller_, *port_selector_, *history_);
  // FileDrop filters only the line edits that exist when it is made, so it must come after
  // build_text_boxes.
  auto* drop = new kvt::FileDrop(*this);
  connect(drop, &kvt::FileDrop::dropped, controller_, [this](const QString& path) {
    // The path goes to std::string in the file system's encoding, through QFile::encodeName.
    controller_->open_file_after_asking(QFile::encodeName(path).toStdString());
  });
}

Form1::~Form1() {
  // Going, the window hands the keyboard focus on, and a text box left then would be recorded
  // as an edit of a window no longer whole.
  for (kvt::TextBox* box : text_boxes_) disconnect(box, nullptr, controller_, nullptr);
}

void Form1::load() { controller_->load(); }

void Form1::open_file(const std::string& path) { controller_->open_file(path); }

void Form1::close_without_asking() { controller_->close_without_asking(); }

kvt::StopMoment Form1::stop_moment() const { return controller_->stop_moment(); }

void Form1::finish_write_then(std::function<void()> then) {
  controller_->finish_write_then(std::move(then));
}

void Form1::closeEvent(QCloseEvent* event) {
  // While the controller refuses, the close event is ignored and the window stays open.
  if (!controller_->may_close()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
  actions_->context_menu().popup(event->globalPos());
  event->accept();
}

bool Form1::focusNextPrevChild(bool next) {
  // Returns false while busy_changed is disabling the buttons. Disabling a focused button then
  // moves no focus on to the next control.
  return !turning_buttons_off_ && QWidget::focusNextPrevChild(next);
}

bool Form1::choose_printer(QPrinter& printer) {
  QPrintDialog dialog(&printer, this);
  return kvt::answer_over(dialog, *this) == QDialog::Accepted;
}

void Form1::build_picture_and_marker() {
  auto* picture = new kvt::PanelPicture(this);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(kvt::to_pixels(layout::kImage1));
  picture->setAccessibleName(QString::fromUtf8(texts::kPanelPictureName));

  auto* marker = new QFrame(this);
  marker->setObjectName(QStringLiteral("Shape1"));
  marker->setGeometry(kvt::to_pixels(layout::kShape1));
  marker->setAccessibleName(QString::fromUtf8(texts::kHeaderMarkerName));
  marker->setFrameStyle(QFrame::Box | QFrame::Plain);
  marker->setAutoFillBackground(true);
  QPalette marker_colours = marker->palette();
  marker_colours.setColor(QPalette::Window, kvt::theme::header_marker());
  marker->setPalette(marker_colours);

  // Line1's two ends may come in either order, so min and max sort them. The + 1 counts both end
  // pixels.
  const int left = kvt::twips_to_pixels(std::min(layout::kLine1From.left, layout::kLine1To.left));
  const int right = kvt::twips_to_pixels(std::max(layout::kLine1From.left, layout::kLine1To.left));
  auto* leader = new QFrame(this);
  leader->setObjectName(QStringLiteral("Line1"));
  leader->setFrameStyle(QFrame::HLine | QFrame::Plain);
  leader->setGeometry(left, kvt::twips_to_pixels(layout::kLine1From.top), right - left + 1, 1);
  leader->setAccessibleName(QString::fromUtf8(texts::kHeaderLineName));
}

void Form1::build_switch_labels() {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, kvt::theme::switch_label_text());
  colours.setColor(QPalette::Window, kvt::theme::switch_label_back());
  for (int k = 1; k <= kvt::kSwitchCount; ++k) {
    const layout::SwitchRow& row = layout::kSwitchRows[k - 1];
    // The last switch's label takes the wider size.
    const kvt::TwipSize size =
        k == kvt::kSwitchCount ? layout::kWideSwitchLabelSize : layout::kSwitchLabelSize;
    QLabel* label = make_caption(*this, QString::fromUtf8(row.label_name), switch_name(k),
                                 kvt::to_pixels(row.label, size));
    label->setPalette(colours);
    label->setAutoFillBackground(true);
  }
}

void Form1::build_captions(QWidget& parent, bool in_frame) {
  for (const layout::CaptionRow& row : layout::kCaptions) {
    if (row.in_frame != in_frame) {
      continue;
    }
    QLabel* caption = make_caption(parent, QString::fromUtf8(row.name), QString::fromUtf8(row.text),
                                   kvt::to_pixels(row.rect));
    caption->setFont(kvt::theme::font(row.font));
    // Opaque, so a caption over the panel picture stays readable.
    caption->setAutoFillBackground(true);
  }
}

QWidget& Form1::build_frame() {
  auto* frame = new QGroupBox(QString::fromUtf8(texts::kFrameCaption), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(kvt::to_pixels(layout::kFrame));
  frame->setFont(kvt::theme::font(LayoutFont::ArialBold));

  // Check1 lives inside Frame1.
  check1_ = new kvt::WrappingCheckBox(QString::fromUtf8(texts::kCheck1Caption), frame);
  check1_->setObjectName(QStringLiteral("Check1"));
  check1_->setGeometry(kvt::to_pixels(layout::kCheck1));
  check1_->setFont(kvt::theme::font(LayoutFont::ArialBold));
  check1_->setChecked(true);  // stored ticked; the load handling clears it
  describe(*check1_, check1_->text(), QString::fromUtf8(texts::kCheck1Does));
  // Connected after the initial setChecked, so that starting tick runs no handler.
  connect(check1_, &QCheckBox::toggled, this, [this] { run_check1_handler(); });
  return *frame;
}

void Form1::build_command_buttons() {
  for (std::size_t i = 0; i < command_buttons_.size(); ++i) {
    const layout::CommandButtonRow& row = layout::kCommandButtons[i];
    auto* button = new kvt::CommandButton(QString::fromUtf8(row.caption), this);
    button->setObjectName(QString::fromUtf8(row.name));
    button->setToolTip(QString::fromUtf8(row.tooltip));
    button->setGeometry(kvt::to_pixels(row.rect));
    button->setFont(kvt::theme::font(LayoutFont::ArialBold));
    button->setAutoDefault(false);
    describe(*button, button->text(), QString::fromUtf8(row.does));
    // command_buttons_[i] pairs with layout::kCommandButtons[i]. tie_to_controller relies on this
    // to connect each row's command.
    command_buttons_[i] = button;
  }
}

void Form1::build_text_boxes() {
  status_box_ = new QPlainTextEdit(this);
  status_box_->setObjectName(QString::fromStdString(kvt::box_name(kvt::kStatusBoxNumber)));
  status_box_->setGeometry(kvt::to_pixels(layout::kStatusBox));
  status_box_->setFont(kvt::theme::font(LayoutFont::ArialSmall));
  status_box_->setReadOnly(true);
  // Tab leaves the read-only box instead of being typed into it.
  status_box_->setTabChangesFocus(true);
  status_box_->setFocusPolicy(Qt::StrongFocus);
  // Three lines hold the usual texts; of a longer one, such as a port failure with its advice,
  // the box shows what fits and the whole text is its tooltip. It never scrolls.
  status_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  status_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  status_box_->document()->setDocumentMargin(kStatusMargin);
  set_status_text(texts::kStatusBoxText);
  QPalette status_colours = status_box_->palette();
  status_colours.setColor(QPalette::Base, kvt::theme::status_background());
  status_box_->setPalette(status_colours);
  status_box_->setAccessibleName(QString::fromUtf8(texts::kStatusBoxName));
  outcome_notice_ = new kvt::OutcomeNotice(*this);
  // The status box starts hidden, after the outcome notice is made over the window.
  set_status_visible(false);

  auto* panel_name = new kvt::TextBox(QString(), layout::kPanelNameTypedLength, this);
  panel_name->setObjectName(QString::fromStdString(kvt::box_name(kvt::kPanelNameBox)));
  panel_name->setToolTip(QString::fromUtf8(texts::kPanelNameTooltip));
  panel_name->setGeometry(kvt::to_pixels(layout::kPanelNameBox));
  panel_name->setFont(kvt::theme::font(LayoutFont::SansRegular));
  describe(*panel_name, QString::fromUtf8(texts::kPanelNameCaption));
  // text_box_index skips the status box, so box 2 lands at 0 and switch 1's designation box, box
  // 3, at 1.
  text_boxes_[kvt::text_box_index(kvt::kPanelNameBox)] = panel_name;

  for (int k = 1; k <= kvt::kSwitchCount; ++k) {
    const int number = kvt::designation_box(k);
    auto* box = new kvt::TextBox(QString::fromUtf8(texts::kDesignationText), 0, this);
    box->setObjectName(QString::fromStdString(kvt::box_name(number)));
    // The switch's name fills the tooltip's placeholder.
    box->setToolTip(QString::fromUtf8(texts::kDesignationTooltip).arg(switch_name(k)));
    box->setGeometry(
        kvt::to_pixels(layout::kSwitchRows[k - 1].designation_box, layout::kDesignationBoxSize));
    describe(*box, QString::fromUtf8(texts::kDesignationName).arg(switch_name(k)));
    text_boxes_[kvt::text_box_index(number)] = box;
  }
}

void Form1::tie_to_controller() {
  for (std::size_t i = 0; i < command_buttons_.size(); ++i) {
    // Each button's click runs the controller member named in its layout row.
    connect(command_buttons_[i], &QAbstractButton::clicked, controller_,
            layout::kCommandButtons[i].command);
  }
  // A text is one edit once its box is left (or Return pressed), however many keys it took.
  for (kvt::TextBox* box : text_boxes_) {
    // Every text box, panel name and designations alike, reports to record_edit.
    connect(box, &QLineEdit::editingFinished, controller_, &kvt::WindowController::record_edit);
  }
  connect(controller_, &kvt::WindowController::busy_changed, this, [this](bool busy) {
    // The flag is true only while the buttons are being switched, so focusNextPrevChild refuses
    // moves only during that loop.
    turning_buttons_off_ = busy;
    for (QAbstractButton* button : command_buttons_) button->setEnabled(!busy);
    turning_buttons_off_ = false;
    // A busy start clears outcome_shown_, so only an outcome shown during this command is
    // announced.
    if (busy) outcome_shown_ = false;
  });
  connect(controller_, &kvt::WindowController::command_ended, this, [this] {
    // The outcome is announced at a command's end only if one was shown since the command began
    // and the status box is visible.
    if (outcome_shown_ && !status_box_->isHidden()) announce_outcome();
  });
  // Started once the menu has closed and gone: the search waits in the event loop.
  connect(port_selector_, &kvt::PortSelector::find_panel_requested, controller_,
          &kvt::WindowController::find_panel, Qt::QueuedConnection);
}

void Form1::build_lists(QWidget& frame) {
  auto add_list = [this](int number, std::span<const kvt::ListItem> items, QWidget& parent,
                         QRect geometry) {
    auto* list = new kvt::ListBox(items, &parent);
    list->setObjectName(QString::fromStdString(kvt::list_name(number)));
    list->setGeometry(geometry);
    // The list number is captured by value, so each list runs the handler for its own number.
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this, number] { run_list_handler(number); });
    // List n is kept at n - 1.
    lists_[kvt::list_index(number)] = list;
    return list;
  };

  for (int k = 1; k <= kvt::kSwitchCount; ++k) {
    const layout::SwitchRow& row = layout::kSwitchRows[k - 1];
    // Module and channel lists sit on the window, not in Frame1.
    kvt::ListBox* modules = add_list(kvt::module_list(k), kvt::kModuleTable, *this,
                                     kvt::to_pixels(row.module_list, layout::kModuleListSize));
    modules->setToolTip(QString::fromUtf8(texts::kModuleListTooltip).arg(switch_name(k)));
    modules->setFont(kvt::theme::font(LayoutFont::SansRegular));
    describe(*modules, QString::fromUtf8(texts::kModuleListName).arg(switch_name(k)));
  }
  for (int k = 1; k <= kvt::kSwitchCount; ++k) {
    const layout::SwitchRow& row = layout::kSwitchRows[k - 1];
    kvt::ListBox* channels = add_list(kvt::channel_list(k), kvt::kChannelTable, *this,
                                      kvt::to_pixels(row.channel_list, layout::kChannelListSize));
    channels->setToolTip(QString::fromUtf8(texts::kChannelListTooltip).arg(switch_name(k)));
    channels->setFont(kvt::theme::font(LayoutFont::SansRegular));
    describe(*channels, QString::fromUtf8(texts::kChannelListName).arg(switch_name(k)));
  }
  // The indicator list sits in Frame1 but keeps the window's font, not the frame's.
  kvt::ListBox* indicator = add_list(kvt::kIndicatorList, kvt::kIntensityTable, frame,
                                     kvt::to_pixels(layout::kIndicatorList));
  indicator->setFont(kvt::theme::font(LayoutFont::Window));
  describe(*indicator, QString::fromUtf8(texts::kIndicatorCaption),
           QString::fromUtf8(texts::kIndicatorDoes));
  // The back-light list offers the same intensity table as the indicator list, but it sits on the
  // window and keeps the window's font.
  kvt::ListBox* back_light = add_list(kvt::kBackLightList, kvt::kIntensityTable, *this,
                                      kvt::to_pixels(layout::kBackLightList));
  describe(*back_light, QString::fromUtf8(texts::kBackLightCaption),
           QString::fromUtf8(texts::kBackLightDoes));
}

void Form1::tie_captions() {
  auto tie = [this](const QString& caption, QWidget* control) {
    // A caption is found by the object name that build_captions or build_switch_labels gave it.
    findChild<QLabel*>(caption)->setBuddy(control);
  };
  tie(QStringLiteral("Label6"), &text_box(kvt::kPanelNameBox));
  tie(QStringLiteral("Label15"), &list_box(kvt::kIndicatorList));
  tie(QStringLiteral("Label16"), &list_box(kvt::kBackLightList));
  // A switch's label names the first of its controls, the module list.
  for (int k = 1; k <= kvt::kSwitchCount; ++k) {
    tie(QString::fromUtf8(layout::kSwitchRows[k - 1].label_name), &list_box(kvt::module_list(k)));
  }
}

void Form1::set_focus_order() {
  QWidget* previous = nullptr;
  // Each stop is chained after the one before it, and the first stop only starts the chain.
  for (const layout::FocusStop& stop : layout::kFocusOrder) {
    const std::string name = focus_stop_name(stop);
    auto* control = findChild<QWidget*>(QString::fromStdString(name));
    if (control == nullptr) {
      // A name in the focus order with no matching control stops construction with a logic_error.
      throw std::logic_error("the focus order names a missing control " + name);
    }
    if (previous != nullptr) {
      setTabOrder(previous, control);
    }
    previous = control;
  }
}

#include "moc_form1.cpp"
