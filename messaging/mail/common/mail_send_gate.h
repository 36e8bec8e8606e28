#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "messaging/common/item_store.h"
#include "messaging/mail/common/mail_compose_settings.h"

// What the composer checks and asks before a mail goes out.
namespace qor {

inline constexpr size_t kSubjectBytes = kTitleBytes;
// The body edits hold at most this many CP932 bytes, each line end counted as CR LF.
inline constexpr size_t kBodyBytes = 0xFFFF;

// 送信 and 親展 (menu, tool bar, F5 and Shift+F5) are enabled with at least one recipient
// selected and a subject.
bool SendCommandEnabled(int selectedRecipients, const std::string& subject);

// Why the mail cannot go as it stands: no recipient, no subject, a subject or body without
// a CP932 form for one of its characters (named) or over its CP932 byte limit. "" when it
// may go. body has "\n" line ends.
std::string MailSendRefusal(int selectedRecipients, const std::string& subject,
                            const std::string& body);

// The question asked before delivering a mail of type (2 送信, 3 親展): the empty-body
// question when the add check is on and the body is empty, else the send question when
// mail send is on, else none ("").
std::string MailSendQuestion(uint8_t type, const MailComposeSettings& settings, bool bodyEmpty);

}  // namespace qor
