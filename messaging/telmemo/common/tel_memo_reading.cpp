#include "messaging/telmemo/common/tel_memo_reading.h"

namespace qor {
namespace {

// The peer's name on each side's form.
const char* PeerSuffix(TelMemoSide side) { return side == TelMemoSide::kReceived ? "" : "様へ"; }

// The form of a memo that was not found: empty texts and a written time of zeros.
ListRecord EmptyRecord() {
  ListRecord record;
  record.writtenTime = ListTime{0, 0, 0, 0, 0, 0, 0, 0, 0};
  return record;
}

}  // namespace

int LoadTelMemoRecord(ListRecord* target, const std::string& path, int number, RecordKey key) {
  switch (LoadRecordByNumber(target, path, number, key)) {
    case RecordLookup::kFound:
      return 1;
    case RecordLookup::kBadFormat:
      return -1;
    case RecordLookup::kMissing:
      break;
  }
  return 0;
}

// Trailing slashes are removed but a lone "/" stays, so "/data/u1//" becomes "/data/u1".
TelMemoReading::TelMemoReading(TelMemoSide side, const ConnectArgs& args)
    : side_(side),
      folder_(args.userFolder),
      number_(side == TelMemoSide::kReceived ? args.receivedNumber : args.sentNumber),
      record_(EmptyRecord()) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string TelMemoReading::ListPath() const {
  return ItemFilePath(folder_, FilesOfSide(side_).list);
}

int TelMemoReading::Load() {
  loaded_ = LoadTelMemoRecord(&record_, ListPath(), number_, FilesOfSide(side_).key);
  return loaded_;
}

std::string TelMemoReading::BodyPath() const {
  return Found() ? ItemFilePath(folder_, FilesOfSide(side_).body, number_) : std::string();
}

std::string TelMemoReading::WrittenTimeText() const { return record_.GetDateText(); }

std::string TelMemoReading::PeerText() const {
  return Found() ? record_.GetPeerName() + PeerSuffix(side_) : std::string();
}

// The stored byte may hold any value, so it is checked before the cast: 3 gives kHasMessage, 4
// gives kNone.
TelRequest TelMemoReading::Request() const {
  const uint8_t request = record_.telRequest;
  return request <= static_cast<uint8_t>(TelRequest::kHasMessage) ? static_cast<TelRequest>(request)
                                                                   : TelRequest::kNone;
}

}  // namespace qor
