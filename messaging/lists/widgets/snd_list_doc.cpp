/*
 * Builds the sent-item store from the user's folder and OwnLockText().
 */
#include "messaging/lists/widgets/snd_list_doc.h"


namespace qor {

CQorSndListDoc::CQorSndListDoc(const ProgramContext& context)
    : CItemListDoc(context), store_(context.args.userFolder, OwnLockText()) {}

}  // namespace qor
