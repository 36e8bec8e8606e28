#include "messaging/telmemo/common/tel_memo.h"

#include <array>

#include "platform/cp932_codec.h"

namespace qor {
namespace {

constexpr std::array<std::string_view, 4> kRequestTexts = {
    "", "電話をいただきたい", "また電話します", "伝言があります"};

}  // namespace

std::string_view TelRequestText(TelRequest request) {
  const size_t index = static_cast<size_t>(request);
  return index < kRequestTexts.size() ? kRequestTexts[index] : std::string_view();
}

ListRecord TelMemoRecord(const TelMemo& memo, const UserRecord& peer, int16_t numberA,
                         int16_t numberB, const ListTime& written) {
  // The caller is the title: cut to the title field as a mail's subject is.
  ListRecord record = MailRecord(kTypeTelMemo, peer, numberA, numberB, memo.caller);
  record.kind = kKindTelMemo;
  record.writtenTime = written;
  record.telRequest = static_cast<uint8_t>(memo.request);
  record.telNumber = Cp932Codec::CutUtf8(memo.telNumber, kTelNumberBytes);
  return record;
}

}  // namespace qor
