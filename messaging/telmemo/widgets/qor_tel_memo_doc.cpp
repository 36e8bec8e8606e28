#include "messaging/telmemo/widgets/qor_tel_memo_doc.h"


namespace qor {

CQorTelMemoDoc::CQorTelMemoDoc(const ProgramContext& context)
    : CQorDocument(context),
      sender_(context.args, context.ownRecord),
      callers_(sender_.CallerListPath()) {
  SetTitle(QString::fromStdString(context.args.loginName));
}

}  // namespace qor
