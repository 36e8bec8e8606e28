/*
 * Supplies the sender's program name and creates its form over the frame and document passed in.
 */
#include "messaging/telmemo/QorTel/tel_memo_app.h"

#include "messaging/telmemo/widgets/qor_tel_memo_view.h"

namespace qor {

CTelMemoApp::CTelMemoApp() : CQorAppT("QorTel") {}

QWidget* CTelMemoApp::CreateView(CQorFrame* frame, CQorTelMemoDoc* document) {
  return new CQorTelMemoView(frame, document);
}

}  // namespace qor
