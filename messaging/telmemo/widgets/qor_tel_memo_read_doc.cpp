/*
 * Takes the sent side for the program name "QorSTel" and the received side for any other, then
 * loads the memo at once, before a view asks for it.
 */
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorTelMemoReadDoc::CQorTelMemoReadDoc(const ProgramInfo& program)
    : CQorTelMemoReadDoc(program, CQorApp::Instance()->Args()) {}

CQorTelMemoReadDoc::CQorTelMemoReadDoc(const ProgramInfo& program, const ConnectArgs& args)
    : CQorDocument(program),
      side_(program.name == "QorSTel" ? TelMemoSide::kSent : TelMemoSide::kReceived),
      reading_(side_, args) {
  SetTitle(QString::fromStdString(args.loginName));
  reading_.Load();
}

}  // namespace qor
