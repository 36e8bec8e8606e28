#pragma once

#include <string>

#include "messaging/support/item_bytes.h"
#include "messaging/support/mail_test_support.h"

namespace qor::test {

// The body of the sample mails, as the edits show it.
inline constexpr const char* kSampleBody = "line one\nline two\n";

// One attachment list entry built by hand: source path, title and stored path.
inline std::string AttachmentBytes(const std::string& source, const std::string& title,
                                   const std::string& stored) {
  return RecordBytes(1024).Text(1, source).Text(261, title).Text(312, stored).Bytes();
}

// A mail from Suzuki (user 2) to the folder's owner, "Plan", numbers A 5 and B 7, with
// kSampleBody, as the received copy (rcvlst.qor, rcv0007.txt, fil0007.lst) and the sent
// copy (sndlst.qor, snd0005.txt, sfl0005.lst) in one folder. The attachments (with them):
// "C:\docs\zeta.txt" untitled, then "C:\docs\plan.txt" titled "Alpha", stored as
// att0001.txt ("zeta") and att0002.txt ("plan").
inline void WriteSampleMails(const std::string& folder, int type, bool attachments) {
  const ItemBytes item{.type = type, .peer = 2, .name = "Suzuki", .a = 5, .b = 7, .title = "Plan"};
  WriteBytes(folder + "/rcvlst.qor", item.Bytes());
  WriteBytes(folder + "/sndlst.qor", item.Bytes());
  for (const char* body : {"/rcv0007.txt", "/snd0005.txt"}) {
    WriteBytes(folder + body, Shifted("line one\r\nline two\r\n"));
  }
  if (!attachments) return;
  const std::string list = AttachmentBytes("C:\\docs\\zeta.txt", "", "D:\\x\\att0001.txt") +
                           AttachmentBytes("C:\\docs\\plan.txt", "Alpha", "D:\\x\\att0002.txt");
  WriteBytes(folder + "/fil0007.lst", list);
  WriteBytes(folder + "/sfl0005.lst", list);
  WriteBytes(folder + "/att0001.txt", "zeta");
  WriteBytes(folder + "/att0002.txt", "plan");
}

}  // namespace qor::test
