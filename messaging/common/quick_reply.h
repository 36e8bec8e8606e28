#pragma once

#include <optional>
#include <string>

#include "framework/list_record.h"
#include "framework/user_record.h"
#include "messaging/common/delivery_report.h"
#include "messaging/common/mail_delivery.h"

// The one-click answers ＯＫ and ＮＧ of the received-mail viewer, without its windows.
namespace qor {

enum class QuickAnswer { kOk, kNg };

// ">" at the start of every line of text (also of an empty text and of an empty last line).
std::string QuoteLines(const std::string& text);

// The quoted received body, then CR LF and "ＯＫです。" or "ＮＧです。".
std::string QuickReplyBody(const std::string& receivedBody, QuickAnswer answer);

// "OK:" or "NG:" + the received title, cut to the title field.
std::string QuickReplySubject(const std::string& receivedTitle, QuickAnswer answer);

// The registered user with that number in netDir's regist.qor; nullopt when the directory
// cannot be read or holds no such user.
std::optional<UserRecord> QuickReplyRecipient(const std::string& netDir, int16_t userNumber);

// Delivers the answer to the sender of received (its peer), with received's type, no
// attachments, and posts WM_RELOAD_SENT. A sender who is no longer registered is refused
// and nothing is written.
DeliveryReport SendQuickReply(const ListRecord& received, const std::string& receivedBody,
                              QuickAnswer answer, const MailSender& sender,
                              const WindowPoster& post);

}  // namespace qor
