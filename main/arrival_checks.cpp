#include "main/arrival_checks.h"

#include <sys/stat.h>

#include "framework/network_file.h"
#include "messaging/common/item_store.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {

void ArrivalChecks::SetUserFolder(const std::string& userFolder) {
  // Nearly every look finds nothing: only one a minute asks after the folder itself.
  folder_ = HeldFolder(userFolder, HeldFolder::Recheck::kOnMissEveryMinute);
  mailMarkerPath_ = userFolder.empty() ? std::string() : ItemFilePath(userFolder, ItemFile::kMailMarker);
  messagePath_ = userFolder.empty() ? std::string() : NetworkFilePath(userFolder, NetworkFile::kMessage);
}

std::optional<FileStamp> ArrivalChecks::StampOfFreeFile(const std::string& name, const std::string& path) {
  // Nearly every tick finds no file: one look, before the open that takes a lock.
  if (path.empty() || !folder_.Stamp(name).exists) return std::nullopt;
  // One try with every other holder shut out: a file being written is not taken yet.
  SharedFile file;
  if (!file.Open(path, kModeRead | kShareExclusive)) return std::nullopt;
  return file.StampAtOpen();
}

bool ArrivalChecks::CheckNewMail() {
  if (!StampOfFreeFile(ItemFileName(ItemFile::kMailMarker), mailMarkerPath_)) return false;
  // Not checked: a marker that stays is announced again at the next check, as a new one
  // would be, and one that the received-items list deleted meanwhile still was a mail.
  DeleteSharedFile(mailMarkerPath_);
  return true;
}

bool ArrivalChecks::CheckNewMessage() {
  std::optional<FileStamp> stamp = StampOfFreeFile(std::string(NetworkFileName(NetworkFile::kMessage)), messagePath_);
  if (!stamp || stamp == announcedMessage_) return false;
  announcedMessage_ = stamp;
  return true;
}

}  // namespace qor
