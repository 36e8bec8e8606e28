#include "messaging/telmemo/common/tel_memo_sender.h"

#include <ctime>
#include <optional>

#include "framework/line_ends.h"
#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "messaging/common/item_store.h"
#include "messaging/common/mail_delivery.h"
#include "messaging/common/serial_number_file.h"
#include "platform/clock.h"
#include "platform/cp932_codec.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/window_messages.h"

namespace qor {
namespace {

constexpr unsigned kAppendFlags = kModeCreate | kModeNoTruncate | kModeWrite | kShareExclusive;
// A body is named by a fresh number: it never replaces the body of another item.
constexpr unsigned kBodyFlags = kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
constexpr unsigned kMarkerFlags = kModeCreate | kModeWrite | kShareExclusive;

// A file cut short by a failed write is removed.
bool WriteFile(const std::string& path, const std::string& bytes, unsigned flags) {
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path, flags)) return false;
  if (file.Write(bytes)) return true;
  file.SetLength(0);
  file.Close();
  DeleteSharedFile(path);
  return false;
}

// Appends the record as it is: its written time is the moment the whole send began.
bool AppendRecord(const ListRecord& record, const std::string& path) {
  const std::optional<std::string> bytes = record.Pack();
  if (!bytes) return false;
  SharedFile file;
  if (!OpenWithRetryNoFolder(file, path, kAppendFlags)) return false;
  const int64_t length = file.Length();
  if (length < 0 || !file.SeekTo(length)) return false;
  if (file.Write(*bytes)) return true;
  file.SetLength(length);
  return false;
}

// The steps of one recipient; A and B come from one counter object.
class TelMemoDelivery {
 public:
  TelMemoDelivery(const std::string& netDir, const std::string& ownFolder, const ListRecord& memo,
                  const std::string& body)
      : netDir_(netDir), ownFolder_(ownFolder), memo_(memo), body_(body) {}

  RecipientReport Deliver(const UserRecord& recipient) {
    RecipientReport report;
    report.recipient = recipient;
    const std::string folder = UserFolderPath(netDir_, recipient.folderText);
    if (folder.empty()) {
      report.unwritten.push_back(JoinPath(netDir_, recipient.folderText));
      return report;
    }
    // A counter that yields 0 names nothing: the recipient gets nothing rather than
    // files numbered 0.
    report.numberA = Take(ItemFilePath(ownFolder_, ItemFile::kSentCounter), &report);
    if (report.numberA == 0) return report;
    report.numberB = Take(ItemFilePath(folder, ItemFile::kReceivedCounter), &report);
    if (report.numberB == 0) return report;

    ListRecord record = memo_;
    record.numberA = report.numberA;
    record.numberB = report.numberB;
    // Without its own copy the recipient has nothing: no marker, and no sent copy that
    // would stand unread for ever.
    if (!Store(ItemFilePath(folder, ItemFile::kReceivedBody, record.numberB),
               ItemFilePath(folder, ItemFile::kReceivedList), record, &report)) {
      report.stop = RecipientReport::Stop::kStepFailed;
      return report;
    }
    report.delivered = true;
    const std::string marker = ItemFilePath(folder, ItemFile::kMailMarker);
    if (!WriteFile(marker, std::string(), kMarkerFlags)) report.unwritten.push_back(marker);
    record.peerNumber = recipient.userNumber;
    record.peerName = recipient.name;
    Store(ItemFilePath(ownFolder_, ItemFile::kSentBody, record.numberA),
          ItemFilePath(ownFolder_, ItemFile::kSentList), record, &report);
    return report;
  }

 private:
  int16_t Take(const std::string& counterPath, RecipientReport* report) {
    const int16_t number = counter_.NextCounterValue(counterPath);
    if (number == 0) report->unwritten.push_back(counterPath);
    return number;
  }

  // The body before its record, so that a listed memo always has its text.
  bool Store(const std::string& bodyPath, const std::string& listPath, const ListRecord& record,
             RecipientReport* report) {
    if (!body_.empty() && !WriteFile(bodyPath, body_, kBodyFlags)) {
      report->unwritten.push_back(bodyPath);
      return false;
    }
    if (AppendRecord(record, listPath)) return true;
    report->unwritten.push_back(listPath);
    // No record names the body now; left behind it would hold its number.
    if (!body_.empty()) DeleteSharedFile(bodyPath);
    return false;
  }

  const std::string& netDir_;
  const std::string& ownFolder_;
  const ListRecord& memo_;
  const std::string& body_;
  SerialNumberFile counter_;
};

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
  if (recipients.empty()) return TelMemoSendResult::NothingSelected();
  // Without a network folder every path would name a file in the current folder.
  if (NetDir().empty() || OwnFolder().empty()) {
    return TelMemoSendResult(DeliveryReport::Refused(kNoUserFolderText));
  }
  std::optional<std::string> body = Cp932Codec::Encode(ToCrLf(memo.text));
  if (!body || !Cp932Codec::Encode(memo.caller) || !Cp932Codec::Encode(memo.telNumber)) {
    return TelMemoSendResult(
        DeliveryReport::Refused("発信者、電話番号または本文に送信できない文字があります。"));
  }
  ShiftedText::Shift(*body);
  const ListTime written = StoredTime::LocalTime(Clock::Now()).ToListTime();
  const ListRecord record = TelMemoRecord(memo, Own(), 0, 0, written);

  DeliveryReport report;
  TelMemoDelivery delivery(NetDir(), OwnFolder(), record, *body);
  for (const UserRecord& recipient : recipients) {
    report.Recipients().push_back(delivery.Deliver(recipient));
  }
  if (post) post(mainWindow_, WM_RELOAD_SENT, 0, 0);
  return TelMemoSendResult(std::move(report));
}

}  // namespace qor
