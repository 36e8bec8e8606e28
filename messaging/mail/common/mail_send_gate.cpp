/*
 * Checks a mail before it goes out and picks the question to ask first; answers are texts for the
 * user, and an empty string means no objection or no question. MailSendRefusal repeats the two
 * conditions of SendCommandEnabled, then adds the encoding and length checks field by field, so
 * the first problem found is the one told.
 */
#include "messaging/mail/common/mail_send_gate.h"

#include "messaging/common/body_edit.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The first character of text that has no CP932 form; "" when every one has.
std::string FirstWithoutCp932Form(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    // substr stops at the end of text, so a sequence cut short gives a shorter piece and the loop
    // still ends.
    const std::string character = text.substr(at, Utf8Length(static_cast<unsigned char>(text[at])));
    if (!Cp932Codec::Encode(character)) return character;
    at += character.size();
  }
  return {};
}

// The refusal of one field: a character without a CP932 form, or too many bytes.
std::string FieldRefusal(const std::string& label, const std::string& text, size_t maxBytes) {
  const std::optional<size_t> bytes = Cp932Codec::ByteCount(text);
  if (!bytes) return label + "に送信できない文字があります：" + FirstWithoutCp932Form(text);
  if (*bytes > maxBytes) {
    return label + "が長すぎます（" + std::to_string(maxBytes) + "バイトまで）。";
  }
  return {};
}

}  // namespace

bool SendCommandEnabled(int selectedRecipients, const std::string& subject) {
  return selectedRecipients > 0 && !subject.empty();
}

std::string MailSendRefusal(int selectedRecipients, const std::string& subject,
                            const std::string& body) {
  if (selectedRecipients <= 0) return "宛先が選択されていません。";
  if (subject.empty()) return "表題が入力されていません。";
  if (std::string refusal = FieldRefusal("表題", subject, kSubjectBytes); !refusal.empty()) {
    return refusal;
  }
  // Line ends count as two bytes here: "a\nb" uses 4 bytes of the limit, not 3.
  return FieldRefusal("本文", WithCrLf(body), kBodyBytes);
}

std::string MailSendQuestion(uint8_t type, const MailComposeSettings& settings, bool bodyEmpty) {
  const bool confidential = type == kTypeConfidential;
  // The empty-body question replaces the plain send question, so at most one is asked.
  if (settings.addCheck && bodyEmpty) {
    return confidential ? "本文が無いまま親展送信しますか？" : "本文が無いまま送信しますか？";
  }
  if (settings.mailSend) return confidential ? "親展送信しますか？" : "送信しますか？";
  return {};
}

}  // namespace qor
