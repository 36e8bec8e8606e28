#include "messaging/lists/QorRList/rcv_list_doc.h"

#include "framework/started_programs.h"
#include "framework/widgets/qor_app.h"
#include "platform/paths.h"
#include "platform/profile_string.h"

namespace qor {

namespace {

// The own folder text; the last three characters of UserFolder stand in while the own
// record is missing.
std::string LockText(const CQorApp& app) {
  if (!app.OwnRecord().folderText.empty()) return app.OwnRecord().folderText;
  return UserFolderText(OwnUserNumber(app.Args()));
}

}  // namespace

CQorRcvListDoc::CQorRcvListDoc(const ProgramInfo& program)
    : CQorDocument(program),
      store_(CQorApp::Instance()->Args().userFolder, LockText(*CQorApp::Instance())) {
  SetTitle(QString::fromStdString(CQorApp::Instance()->Args().loginName));
}

void CQorRcvListDoc::ReadConfidentialColour(const std::string& settingsPath) {
  confidentialColour_ = ReadProfileInt("Environment", "ConfidentialColor", 0, settingsPath) != 0;
}

int CQorRcvListDoc::RelaySettingsToViewers() const {
  return PostToStartedWindows(StartedPrograms(), CloseForm::kClassPrefix, WM_RELOAD_SETTINGS);
}

}  // namespace qor
