#include "main/widgets/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

#include "framework/command_ids.h"
#include "framework/widgets/version_list_dlg.h"
#include "main/main_app.h"
#include "main/widgets/connection_list_dialog.h"
#include "main/widgets/password_change_dialog.h"
#include "platform/profile_string.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

CMainFrame::CMainFrame(CMainApp& app)
    : CQorFrame(*FindProgram("QorMain"), app.userSettingsPath), app_(app) {
  Create();
  SetDocumentTitle(QString::fromStdString(app.FrameTitle()));

  QMenu* options = menuBar()->addMenu("ｵﾌﾟｼｮﾝ");
  QAction* connections = AddCommand(kConnectionListCommand, "接続名一覧...");
  connect(connections, &QAction::triggered, this, [this] {
    ConnectionListDialog dialog(app_.netDir, this);
    ExecModalDialog(dialog);
  });
  QAction* password = AddCommand(kPasswordChangeCommand, "パスワード変更...");
  connect(password, &QAction::triggered, this, [this] {
    PasswordChangeDialog dialog(app_, this);
    ExecModalDialog(dialog);
  });
  options->addAction(connections);
  options->addAction(password);
  if (QAction* about = Action(kIdAppAbout)) {
    connect(about, &QAction::triggered, this, [this] {
      CVersionListDlg dialog(Program(), this);
      dialog.RunModal();
    });
  }
  if (ReadProfileInt(CMainApp::kEnvironment, "Menu", 1, app.userSettingsPath) == 0) {
    menuBar()->hide();
  }
  app_.WriteStartWhereabouts();
}

CMainFrame::~CMainFrame() { app_.DeleteLoginMarker(); }

void CMainFrame::EndSession() {
  sessionEnding_ = true;
  KeepSettingsOnClose();
  close();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Whether the bar is shown in the frame, also while the frame itself is hidden.
  if (!IsClosed() && !sessionEnding_ && !app_.ConfirmExit(menuBar()->isVisibleTo(this))) {
    event->ignore();
    return;
  }
  // Placement and bar state are saved by the shared frame, after the questions.
  CQorFrame::closeEvent(event);
  // The view goes with the window: from here on this user is no longer logged in.
  app_.DeleteLoginMarker();
}

}  // namespace qor
