#include "messaging/lists/widgets/rcv_list_doc.h"

#include "framework/started_programs.h"
#include "framework/widgets/qor_app.h"

namespace qor {

CQorRcvListDoc::CQorRcvListDoc(const ProgramInfo& program)
    : CItemListDoc(program), store_(CQorApp::Instance()->Args().userFolder, OwnLockText()) {}

int CQorRcvListDoc::RelaySettingsToViewers() const {
  return PostToStartedWindows(StartedPrograms(), CloseForm::kClassPrefix, WM_RELOAD_SETTINGS);
}

}  // namespace qor
