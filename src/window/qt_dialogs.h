/*
 * Declares the Qt side of the Dialogs interface. Each call opens its message box, list or file
 * chooser modally over the window held by reference, then gives the keyboard back to that window.
 * The window must outlive the object.
 */
#pragma once

#include "model/dialogs.h"

class QWidget;

namespace kvt {

// The real message boxes and file choosers, modal over the window.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget& window);

  void message(const std::string& text, const std::string& title) override;
  bool show_save(FileChooser& chooser) override;
  bool show_open(FileChooser& chooser) override;
  UnsavedAnswer ask_save_first(const std::string& text, const std::string& title) override;
  std::optional<std::size_t> choose(const std::string& text, const std::string& title,
                                    const std::vector<std::string>& items) override;
  bool confirm(const std::string& text, const std::string& title, const std::string& go) override;

 private:
  QWidget& window_;
};

}  // namespace kvt
