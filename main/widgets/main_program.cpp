#include "main/widgets/main_program.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include <string>

#include "main/env_pages.h"
#include "main/widgets/env_sheet_dialog.h"
#include "main/widgets/initial_setup_dialog.h"
#include "main/widgets/login_dialog.h"
#include "main/widgets/main_frame.h"
#include "framework/widgets/password_input_dialog.h"
#include "main/widgets/qor_main_view.h"
#include "main/widgets/session_end_handler.h"
#include "platform/folders.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

// Runs the dialog modally on the stack; a result other than Accepted, such as a cancel, counts as
// false.
template <class Dialog, class... Args>
bool Accepted(Args&&... args) {
  Dialog dialog(std::forward<Args>(args)...);
  return ExecModalDialog(dialog) == QDialog::Accepted;
}

}  // namespace

CMainProgram::CMainProgram() : CQorAppT("QorMain") {}

// Before the start-up, so that a session that ends during a start-up dialog ends the program.
void CMainProgram::InstallSessionEnd(QApplication& application) {
  sessionEnd_ = new SessionEndHandler(application, app_);
}

void CMainProgram::OnSessionEnd() {
  if (sessionEnd_) sessionEnd_->End();
}

bool CMainProgram::StartUp() {
  app_.trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
  CMainApp::Dialogs dialogs;
  dialogs.initialSetup = [](CMainApp& a) { return Accepted<InitialSetupDialog>(a); };
  // The first run's sheet, without 同時起動; its result is not used.
  dialogs.settingsSheet = [](CMainApp& a) { Accepted<EnvSheetDialog>(a, kFirstRunPageCount); };
  dialogs.login = [](CMainApp& a) { return Accepted<LoginDialog>(a); };
  dialogs.passwordInput = [](CMainApp& a) {
    return PasswordInputDialog::AskAgainst(a.passwordHolder);
  };
  return app_.InitInstance(Args().iniName, dialogs);
}

bool CMainProgram::InitInstance() {
  // The session can end inside a start-up dialog while StartUp still succeeds, so Ended() is asked
  // too. The marker is deleted here because aboutToQuit is not connected yet.
  if (!StartUp() || (sessionEnd_ && sessionEnd_->Ended())) {
    app_.DeleteLoginMarker();
    return false;
  }
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { app_.DeleteLoginMarker(); });
  if (!CreateMainWindow()) return false;
  // The cast holds because CreateFrame makes a CMainFrame; CreateView relies on the same.
  if (sessionEnd_) sessionEnd_->SetFrame(static_cast<CMainFrame*>(MainFrame()));
  return true;
}

void CMainProgram::ExitInstance() {
  if (sessionEnd_) sessionEnd_->SetFrame(nullptr);
  app_.ExitInstance();
}

std::unique_ptr<CQorMainDoc> CMainProgram::CreateProgramDocument() {
  auto document = std::make_unique<CQorMainDoc>(Context(), ProgramFolder());
  document->SetTitle(QString::fromStdString(app_.FrameTitle()));
  return document;
}

std::unique_ptr<CQorFrame> CMainProgram::CreateFrame() {
  return std::make_unique<CMainFrame>(app_, *ProgramDocument());
}

QWidget* CMainProgram::CreateView(CQorFrame* frame, CQorMainDoc* document) {
  return new CQorMainView(app_, *document, *static_cast<CMainFrame*>(frame));
}

void CMainProgram::ShowMainFrame() {
  if (app_.startIcon) {
    MainFrame()->showMinimized();
  } else {
    MainFrame()->show();
  }
}

}  // namespace qor
