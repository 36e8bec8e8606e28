/*
 * Gives the application base its program name and a memo-reading view, the same view class the
 * sent viewer uses.
 */
#include "messaging/telmemo/QorRTel/rcv_tel_memo_app.h"

#include "messaging/telmemo/widgets/qor_tel_memo_read_view.h"

namespace qor {

CRcvTelMemoApp::CRcvTelMemoApp() : CQorAppT("QorRTel") {}

QWidget* CRcvTelMemoApp::CreateView(CQorFrame* frame, CQorTelMemoReadDoc* document) {
  return new CQorTelMemoReadView(frame, document);
}

}  // namespace qor
