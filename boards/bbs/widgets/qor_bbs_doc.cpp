#include "boards/bbs/widgets/qor_bbs_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorBbsDoc::CQorBbsDoc(const ProgramInfo& program)
    : CQorBbsDoc(program, CQorApp::Instance()->Args(), CQorApp::Instance()->OwnRecord()) {}

CQorBbsDoc::CQorBbsDoc(const ProgramInfo& program, const ConnectArgs& args, const UserRecord& own)
    : CQorDocument(program), viewer_(args, own) {}

void CQorBbsDoc::OnNewDocument() {
  viewer_.LoadBoards();  // a bad board list told its message and leaves board 0
  SetTitle(QString::fromStdString(viewer_.Args().loginName));
}

}  // namespace qor
