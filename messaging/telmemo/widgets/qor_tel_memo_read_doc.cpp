#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"

#include "framework/widgets/qor_app.h"

namespace qor {

CQorTelMemoReadDoc::CQorTelMemoReadDoc(const ProgramInfo& program)
    : CQorDocument(program),
      side_(program.name == "QorSTel" ? TelMemoSide::kSent : TelMemoSide::kReceived), reading_(side_, CQorApp::Instance()->Args()) {
  SetTitle(QString::fromStdString(CQorApp::Instance()->Args().loginName));
  reading_.Load();
}

}  // namespace qor
