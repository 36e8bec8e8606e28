#include "main/widgets/main_frame.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "main/main_app.h"
#include "main/widgets/connection_list_dialog.h"
#include "main/widgets/password_change_dialog.h"
#include "platform/profile_string.h"
#include "platform/widgets/frame_window_binding.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/window_registration.h"

namespace qor {

MainFrame::MainFrame(CMainApp& app)
    : app_(app), registration_(std::make_unique<WindowRegistration>("QorMain")) {
  setObjectName("QorMain");
  const std::string title = app.title.empty() ? app.ownRecord.GetName() : app.title;
  setWindowTitle(QString::fromStdString(title + " - " + CMainApp::kProductName));
  resize(550, 450);

  QMenu* options = menuBar()->addMenu("ｵﾌﾟｼｮﾝ");
  struct Item {
    unsigned id;
    const char* caption;
  } items[] = {{kConnectionListCommand, "接続名一覧..."},
               {kPasswordChangeCommand, "パスワード変更..."},
               {kExitCommand, "ＭＯＲＵＫＡの終了(&X)"}};
  for (const Item& item : items) {
    options->addAction(item.caption, this, [this, id = item.id] { RunCommand(id); });
  }
  if (ReadProfileInt(CMainApp::kEnvironment, "Menu", 1, app.userSettingsPath) == 0) {
    menuBar()->hide();
  }

  BindFrameWindow(*this, *registration_);
  connect(registration_.get(), &WindowRegistration::commandReceived, this,
          [this](quint32 id) { RunCommand(id); });
  app_.WriteStartWhereabouts();
}

MainFrame::~MainFrame() { app_.DeleteLoginMarker(); }

void MainFrame::RunCommand(unsigned id) {
  switch (id) {
    case kConnectionListCommand: {
      ConnectionListDialog dialog(app_.netDir, this);
      ExecModalDialog(dialog);
      break;
    }
    case kPasswordChangeCommand: {
      PasswordChangeDialog dialog(app_, this);
      ExecModalDialog(dialog);
      break;
    }
    case kExitCommand:
      close();
      break;
    default:
      break;
  }
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (!app_.ConfirmExit(menuBar()->isVisible())) {
    event->ignore();
    return;
  }
  // The view goes with the window: from here on this user is no longer logged in.
  app_.DeleteLoginMarker();
  event->accept();
}

}  // namespace qor
