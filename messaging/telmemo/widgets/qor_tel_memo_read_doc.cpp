#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"


namespace qor {

CQorTelMemoReadDoc::CQorTelMemoReadDoc(const ProgramContext& context)
    : CQorDocument(context),
      side_(context.program.sentSide ? TelMemoSide::kSent : TelMemoSide::kReceived),
      reading_(side_, context.args) {
  SetTitle(QString::fromStdString(context.args.loginName));
  reading_.Load();
}

}  // namespace qor
