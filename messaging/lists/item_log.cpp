/*
 * Appends the chosen items to a text log: a dashed line, a heading line and, where allowed and
 * readable, the body. The whole text is gathered in memory and written in one go at the end.
 */
#include "messaging/lists/item_log.h"

#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/cp932_codec.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

// Creates the log when it is missing and keeps what an existing one holds; new entries go after
// it.
constexpr unsigned kAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

// Text-mode output: every LF not already preceded by CR becomes CR LF.
void AppendAsText(std::string& out, std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    // "a\nb\r\n" becomes "a\r\nb\r\n". Only bytes of the same call are looked at, so a CR that
    // ended the previous call is not seen.
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.push_back('\r');
    out.push_back(bytes[i]);
  }
}

std::string Cp932(const std::string& utf8) {
  std::optional<std::string> encoded = Cp932Codec::Encode(utf8);
  // When encoding yields nothing, the text goes out as UTF-8 instead of being dropped.
  return encoded ? *encoded : utf8;
}

int BodyNumber(const ItemLogForm& form, const ListRecord& record) {
  return form.body == ItemFile::kSentBody ? record.numberA : record.numberB;
}

}  // namespace

const ItemLogForm& ItemLogForm::Received() {
  static const ItemLogForm form{"【受信】", "様から", ItemFile::kReceivedBody,
                                "ＭＯＲＵＫＡ　受信簿ログファイル指定"};
  return form;
}

const ItemLogForm& ItemLogForm::Sent() {
  static const ItemLogForm form{"【送信】", "様へ", ItemFile::kSentBody,
                                "ＭＯＲＵＫＡ　送信簿ログファイル指定"};
  return form;
}

bool ExportItemLog(const std::string& logPath, const ItemLogForm& form, const std::string& userFolder,
                   const std::vector<const ListRecord*>& records,
                   const std::function<bool(const ListRecord&)>& bodyAllowed) {
  SharedFile log;
  if (!OpenWithRetryNoFolder(log, logPath, kAppendFlags) || !log.SeekToEnd()) return false;
  std::string out;
  for (const ListRecord* record : records) {
    AppendAsText(out, std::string(80, '-') + "\n");
    AppendAsText(out, Cp932(form.mark + record->GetDateText() + "\t" + record->GetPeerName() +
                            form.peerWords + "\t" + record->GetTitle() + "\n"));
    // The heading is already in the text, so a refused or unreadable body still leaves its item
    // listed and the loop goes on.
    if (bodyAllowed && !bodyAllowed(*record)) continue;
    SharedFile bodyFile;
    std::string body;
    if (!OpenWithRetryNoFolder(bodyFile, ItemFilePath(userFolder, form.body, BodyNumber(form, *record)),
                               kReadFlags) ||
        !bodyFile.ReadAll(&body)) {
      continue;
    }
    // Types 1 to 3 are stored shifted, type 2 included although it asks no password. Unshifting
    // must precede AppendAsText, which looks for real line ends.
    if (record->type >= 1 && record->type <= 3) ShiftedText::Unshift(body);
    AppendAsText(out, body);
    AppendAsText(out, "\n");
  }
  return log.Write(out);
}

}  // namespace qor
