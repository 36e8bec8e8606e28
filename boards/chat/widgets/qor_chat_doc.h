#pragma once

#include <memory>

#include "boards/chat/chat_room.h"
#include "framework/widgets/qor_document.h"

namespace qor {

// The chat's document: the room as this participant sees it (its participant list among
// it) and the programs it started; title = LoginName.
class CQorChatDoc : public CQorDocument {
  Q_OBJECT
 public:
  explicit CQorChatDoc(const ProgramContext& context, std::unique_ptr<ChatRoom> room = nullptr);
  ~CQorChatDoc() override;

  ChatRoom& Room() { return *room_; }

  // USER.QOR changed: the list is loaded again and the participant view refilled.
  void CheckParticipants();

 signals:
  void participantsChanged();

 private:
  std::unique_ptr<ChatRoom> room_;
};

}  // namespace qor
