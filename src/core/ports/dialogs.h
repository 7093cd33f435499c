// Modal boxes.
#pragma once

#include <string>

namespace tavik {

// Modal boxes. Each one runs a nested message loop until the user closes it.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A plain message box: the application's title, the text, an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The standard error box for a failed file or system operation.
  virtual void ShowError(const std::string& text) = 0;
  // A question: the application's title, the text, the buttons Yes and No (No the default).
  // True when the user answers Yes.
  virtual bool Ask(const std::string& text) = 0;
};

}  // namespace tavik
