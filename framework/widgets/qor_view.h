#pragma once

namespace qor {

// What a frame asks of its view. A program's view widget inherits this beside its Qt base.
class CQorView {
 public:
  virtual ~CQorView() = default;

  // Once, after the frame is shown: load fonts, column widths, contents.
  virtual void OnInitialUpdate() {}

  // A notification message of the program's table, relayed by the frame (wParam, lParam 0).
  virtual void OnRelayedMessage(unsigned message) { (void)message; }

  // Before the view is destroyed: save column widths and font.
  virtual void OnDestroyView() {}
};

}  // namespace qor
