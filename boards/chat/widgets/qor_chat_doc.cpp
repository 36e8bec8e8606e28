/*
 * Owns the room and emits participantsChanged only when a check really loaded the participants
 * again; the check needs a non-null room.
 */
#include "boards/chat/widgets/qor_chat_doc.h"

namespace qor {

CQorChatDoc::CQorChatDoc(const ProgramContext& context, std::unique_ptr<ChatRoom> room)
    : CQorDocument(context), room_(std::move(room)) {}

CQorChatDoc::~CQorChatDoc() = default;

void CQorChatDoc::CheckParticipants() {
  if (room_->ReloadParticipantsIfChanged()) emit participantsChanged();
}

}  // namespace qor
