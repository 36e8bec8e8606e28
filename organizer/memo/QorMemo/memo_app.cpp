/*
 * Supplies the memo program's document, frame and split view to the application base; document and
 * frame both take their place from the connect arguments.
 */
#include "organizer/memo/QorMemo/memo_app.h"

#include "framework/widgets/qor_frame.h"
#include "organizer/memo/widgets/memo_split_view.h"

namespace qor {

CMemoApp::CMemoApp() : CQorAppT("QorMemo") {}

std::unique_ptr<CQorMemoDoc> CMemoApp::CreateProgramDocument() {
  return std::make_unique<CQorMemoDoc>(Context(), MemoPlace::FromConnectArgs(Args()));
}

std::unique_ptr<CQorFrame> CMemoApp::CreateFrame() {
  auto frame = std::make_unique<CQorFrame>(Program(), MemoPlace::FromConnectArgs(Args()).settingsPath);
  // A frame that fails to create is destroyed here, and the caller gets null.
  if (!frame->Create()) return nullptr;
  return frame;
}

QWidget* CMemoApp::CreateView(CQorFrame* frame, CQorMemoDoc* document) {
  return new CMemoSplitView(frame, document);
}

}  // namespace qor
