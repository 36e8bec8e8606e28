/*
 * Supplies the sent viewer's program name and creates the shared memo-reading view over the
 * document passed in.
 */
#include "messaging/telmemo/QorSTel/dsp_tel_memo_app.h"

#include "messaging/telmemo/widgets/qor_tel_memo_read_view.h"

namespace qor {

CDspTelMemoApp::CDspTelMemoApp() : CQorAppT("QorSTel") {}

QWidget* CDspTelMemoApp::CreateView(CQorFrame* frame, CQorTelMemoReadDoc* document) {
  return new CQorTelMemoReadView(frame, document);
}

}  // namespace qor
