// Delivers COUNT mails from one user to another, as a composer on its own PC would, and
// prints one line per mail: "ok A B" when the report says everything was written, else
// "failed" and the report's text on one line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "messaging/common/mail_delivery.h"
#include "platform/network_folder.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qor_deliver_mails NETDIR SENDER RECIPIENT COUNT\n");
    return 2;
  }
  const std::string netDir = argv[1];
  const int sender = std::atoi(argv[2]);
  const int recipient = std::atoi(argv[3]);
  const int count = std::atoi(argv[4]);
  qor::SetNetworkFolder(netDir);
  auto user = [](int number) {
    qor::UserRecord record;
    record.userNumber = static_cast<int16_t>(number);
    record.folderText = qor::UserFolderText(number);
    record.name = "user" + std::to_string(number);
    return record;
  };
  qor::MailSender from;
  from.user = user(sender);
  from.folder = qor::UserFolderPath(netDir, sender);
  for (int i = 0; i < count; ++i) {
    qor::MailDraft draft;
    draft.recipients = {user(recipient)};
    draft.subject = "from " + std::to_string(sender) + " mail " + std::to_string(i);
    draft.body = draft.subject + "\r\nbody of the mail\r\n";
    const qor::DeliveryReport report = qor::DeliverMail(draft, from, nullptr);
    if (report.Complete()) {
      std::printf("ok %d %d\n", report.Recipients()[0].numberA, report.Recipients()[0].numberB);
      std::fflush(stdout);
    } else {
      std::string text = report.FailureText();
      for (char& c : text) {
        if (c == '\n') c = ' ';
      }
      std::printf("failed %s\n", text.c_str());
    }
  }
  return 0;
}
