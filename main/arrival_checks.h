#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_stamp.h"
#include "platform/held_folder.h"

// The heartbeat's two arrival tests on the user's folder: the new-mail marker mail.qor, which
// a sender creates for a new mail or telephone memo, and the waiting instant message
// message.qor, which the received-message viewer reads and deletes. The caller plays the
// sound and posts the command that shows the news.
namespace qor {

class ArrivalChecks {
 public:
  // Sets both paths in the user's folder; "" (no folder) makes every check false.
  void SetUserFolder(const std::string& userFolder);
  const std::string& MailMarkerPath() const { return mailMarkerPath_; }
  const std::string& MessagePath() const { return messagePath_; }

  // True when the marker exists and no program holds it open; it is deleted then. A marker
  // still held by its sender is taken on a later check.
  bool CheckNewMail();

  // True when the message file exists, no program holds it open, and it is not the file
  // announced last: another modification time (to the nanosecond), size or file. The file
  // stays for the viewer.
  bool CheckNewMessage();

 private:
  // The stamp of the user folder's file that exists and that nobody else holds open, or
  // nullopt.
  std::optional<FileStamp> StampOfFreeFile(const std::string& name, const std::string& path);

  HeldFolder folder_{""};  // for the look that nearly every tick makes
  std::string mailMarkerPath_;
  std::string messagePath_;
  std::optional<FileStamp> announcedMessage_;
};

}  // namespace qor
