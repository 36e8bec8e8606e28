#include "boards/bbs/widgets/qor_bbs_doc.h"


namespace qor {

CQorBbsDoc::CQorBbsDoc(const ProgramContext& context)
    : CQorDocument(context), viewer_(context.args, context.ownRecord) {}

void CQorBbsDoc::OnNewDocument() {
  viewer_.LoadBoards();  // a bad board list told its message and leaves board 0
  SetTitle(QString::fromStdString(viewer_.Args().loginName));
}

}  // namespace qor
