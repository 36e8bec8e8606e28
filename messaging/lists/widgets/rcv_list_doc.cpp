/*
 * Builds the received-item store from the user's folder and lock text once the base document
 * exists, and relays settings reloads to started windows.
 */
#include "messaging/lists/widgets/rcv_list_doc.h"

#include "framework/started_programs.h"

namespace qor {

CQorRcvListDoc::CQorRcvListDoc(const ProgramContext& context)
    : CItemListDoc(context), store_(context.args.userFolder, OwnLockText()) {}

int CQorRcvListDoc::RelaySettingsToViewers() const {
  return PostToStartedWindows(StartedPrograms(), CloseForm::kClassPrefix, WM_RELOAD_SETTINGS);
}

}  // namespace qor
