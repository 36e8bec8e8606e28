/*
 * Checks a memo, turns it into a record and a stored body, and hands both to DeliverItem for the
 * chosen recipients. The checks run before the delivery, so a refused send never reaches it. The
 * time shown on the form is taken once, at construction, while the written time is taken at each
 * send.
 */
#include "messaging/telmemo/common/tel_memo_sender.h"

#include <ctime>
#include <optional>

#include "framework/line_ends.h"
#include "framework/shifted_text.h"
#include "messaging/common/mail_delivery.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/paths.h"

namespace qor {
namespace {

// strftime returns 0 when the text does not fit and leaves the buffer unspecified, so that case
// gives an empty text.
std::string TimeText(const std::tm& time, const char* format) {
  char text[64];
  return std::strftime(text, sizeof text, format, &time) ? text : "";
}

}  // namespace

TelMemoSender::TelMemoSender(const ConnectArgs& args, const UserRecord& own)
    : SenderDocument(args, own),
      mainWindow_(static_cast<WindowHandle>(args.mainWindow)),
      openedTime_(TimeText(Clock::LocalNow(), "%m月%d日 %H時%M分")) {
  LoadCandidates(false);
}

std::string TelMemoSender::CallerListPath() const {
  const std::string folder = UserFolderPath(NetDir(), Own().folderText);
  return folder.empty() ? folder : JoinPath(folder, "telfrom.qor");
}

TelMemoSendResult TelMemoSender::SendTelMemo(const TelMemo& memo, const std::vector<int>& rows,
                                             const WindowPoster& post) const {
  const std::vector<UserRecord> recipients = Recipients().UsersAt(rows);
  // Tested first, so a send without recipients stays silent even when a folder is missing.
  if (recipients.empty()) return TelMemoSendResult::NothingSelected();
  // Without a network folder every path would name a file in the current folder.
  if (NetDir().empty() || OwnFolder().empty()) {
    return TelMemoSendResult(DeliveryReport::Refused(kNoUserFolderText));
  }
  std::optional<std::string> body = Cp932Codec::Encode(ToCrLf(memo.text));
  // Caller and number are encoded only as a test and the bytes dropped, while the encoded body is
  // kept for storing.
  if (!body || !Cp932Codec::Encode(memo.caller) || !Cp932Codec::Encode(memo.telNumber)) {
    return TelMemoSendResult(
        DeliveryReport::Refused("発信者、電話番号または本文に送信できない文字があります。"));
  }
  // Shifts the encoded bytes, so it has to follow both the line-end change and the encoding.
  ShiftedText::Shift(*body);
  // Every record of one send carries the moment it began.
  ItemDelivery item;
  item.writtenTime = StoredTime::LocalTime(Clock::Now()).ToListTime();
  item.record = TelMemoRecord(memo, Own(), 0, 0, *item.writtenTime);
  item.storedBody = std::move(*body);
  item.itemWord = "電話メモ";
  const MailSender from{Own(), OwnFolder(), mainWindow_};
  return TelMemoSendResult(DeliverItem(item, recipients, from, post));
}

}  // namespace qor
