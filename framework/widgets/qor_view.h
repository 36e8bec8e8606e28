#pragma once

namespace qor {

// What a frame asks of its view. A program's view widget inherits this beside its Qt base.
class CQorView {
 public:
  virtual ~CQorView() = default;

  // Once, before the frame is shown, or after its first paint for a program of the table
  // that fills after the paint (CQorFrame::UpdateView): load fonts, column widths, contents.
  virtual void OnInitialUpdate() {}

  // A notification message of the program's table, relayed by the frame (wParam, lParam 0).
  virtual void OnRelayedMessage(unsigned message) { (void)message; }

  // Before the view is destroyed: save column widths and font.
  virtual void OnDestroyView() {}
};

}  // namespace qor
