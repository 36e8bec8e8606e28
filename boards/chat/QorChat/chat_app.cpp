#include "boards/chat/QorChat/chat_app.h"

#include "boards/chat/widgets/chat_splitter.h"
#include "boards/chat/widgets/handle_name_dialog.h"
#include "framework/connect_args.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

CChatApp::CChatApp() : CQorAppT("QorChat") {}

bool CChatApp::InitInstance() {
  LoadOwnUserRecord();
  const ConnectArgs& args = Args();
  // Without a user folder there is no room to enter, and nothing is written.
  if (args.chatFolder.empty() || !ChatRoom::CreateFolder(args.chatFolder)) return false;
  HandleNameDialog dialog(args.chatFolder + "USER.QOR");
  if (ExecModalDialog(dialog) != QDialog::Accepted) return false;
  ChatParticipant self;
  self.handle = ChatRoom::HandleFor(dialog.Handle(), OwnRecord().GetName());
  self.numberText = args.userNumberText;
  self.number = static_cast<int16_t>(OwnUserNumber(args));
  room_ = std::make_unique<ChatRoom>(args.chatFolder, self);
  // A record that could not be written leaves the participant unlisted; the room still works.
  room_->Enter();
  return CreateMainWindow();
}

std::unique_ptr<CQorChatDoc> CChatApp::CreateProgramDocument() {
  auto document = std::make_unique<CQorChatDoc>(Context(), std::move(room_));
  document->SetTitle(QString::fromStdString(Args().loginName));
  return document;
}

QWidget* CChatApp::CreateView(CQorFrame* frame, CQorChatDoc* document) {
  return new CChatSplitter(frame, document);
}

}  // namespace qor
