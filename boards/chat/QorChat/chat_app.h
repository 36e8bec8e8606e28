#pragma once

#include <memory>

#include "boards/chat/widgets/qor_chat_doc.h"
#include "framework/widgets/qor_app_t.h"

namespace qor {

// The chat room: the handle dialog, the entry into USER.QOR, then the frame with the
// conversation and the participants.
class CChatApp : public CQorAppT<CQorChatDoc> {
 public:
  CChatApp();

 protected:
  bool InitInstance() override;
  std::unique_ptr<CQorChatDoc> CreateProgramDocument() override;
  QWidget* CreateView(CQorFrame* frame, CQorChatDoc* document) override;

 private:
  std::unique_ptr<ChatRoom> room_;
};

}  // namespace qor
