#include "messaging/lists/widgets/snd_list_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorSndListDoc::CQorSndListDoc(const ProgramInfo& program)
    : CItemListDoc(program), store_(CQorApp::Instance()->Args().userFolder, OwnLockText()) {}

}  // namespace qor
