#pragma once

#include <memory>

#include "framework/widgets/qor_app_t.h"
#include "main/widgets/qor_main_doc.h"
#include "main/main_app.h"

// QorMain's application object on the suite's one start-up path: CMainApp's start-up with
// its dialogs, the main frame, and the end of the desktop session.
namespace qor {

class SessionEndHandler;

class CMainProgram : public CQorAppT<CQorMainDoc> {
 public:
  CMainProgram();

  CMainApp& MainApp() { return app_; }

 protected:
  // SIGTERM, SIGHUP and the desktop's session-end request take the session-end path.
  void InstallSessionEnd(QApplication& application) override;
  // The desktop session ends: the session-end path (once).
  void OnSessionEnd() override;
  // CMainApp's start-up; on success the login marker goes when the event loop quits, and
  // the main window is created.
  bool InitInstance() override;
  // Releases the single-instance hold.
  void ExitInstance() override;
  // The document carries the frame's title (the Title setting or the user's name) and the
  // launcher of the program folder.
  std::unique_ptr<CQorMainDoc> CreateProgramDocument() override;
  std::unique_ptr<CQorFrame> CreateFrame() override;
  // The main frame adds its own commands.
  void AddFrameCommands(CQorFrame& frame) override { (void)frame; }
  // The launcher view.
  QWidget* CreateView(CQorFrame* frame, CQorMainDoc* document) override;
  // Minimised when StartIcon is set; QOR_SHOW does not apply to the main program.
  void ShowMainFrame() override;

 private:
  // CMainApp::InitInstance with the start-up dialogs.
  bool StartUp();

  CMainApp app_;
  SessionEndHandler* sessionEnd_ = nullptr;  // owned by the Qt application
};

}  // namespace qor
