/*
 * Owns the chat room and emits participantsChanged only after the room reports that it reloaded
 * its participants.
 */
#include "boards/chat/widgets/qor_chat_doc.h"

namespace qor {

CQorChatDoc::CQorChatDoc(const qor::ProgramInfo& program, std::unique_ptr<ChatRoom> room)
    : CQorDocument(program), room_(std::move(room)) {}

CQorChatDoc::~CQorChatDoc() = default;

void CQorChatDoc::CheckParticipants() {
  if (room_->ReloadParticipantsIfChanged()) emit participantsChanged();
}

}  // namespace qor
