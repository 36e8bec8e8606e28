#pragma once

#include "framework/widgets/qor_frame.h"

// The main program's frame: the shared frame in section Main, whose close first asks the
// exit questions; the launcher picture comes into it later.
namespace qor {

class CMainApp;

class CMainFrame : public CQorFrame {
  Q_OBJECT

 public:
  static constexpr int kConnectionListCommand = 32777;
  static constexpr int kPasswordChangeCommand = 32771;

  explicit CMainFrame(CMainApp& app);
  ~CMainFrame() override;

  // The desktop session ends: the frame closes without the exit questions and stores
  // neither Menu nor placement nor bar state.
  void EndSession();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CMainApp& app_;
  bool sessionEnding_ = false;
};

}  // namespace qor
