// Sends instant messages from one user to another, as a message sender on its own PC
// would.
//   once TEXT GOFILE: says "ready", waits for GOFILE to appear, sends once and says "sent"
//     or "refused" and the text the user is told.
//   each TEXT COUNT: sends "TEXT 0" … "TEXT COUNT-1", each again while the last one still
//     waits, and says "sent" and the message for each.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "messaging/message/common/message_sender.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: qor_send_message NETDIR SENDER RECIPIENT once|each TEXT ARG\n");
    return 2;
  }
  const std::string netDir = argv[1];
  const int own = std::atoi(argv[2]);
  const int recipient = std::atoi(argv[3]);
  const std::string mode = argv[4];
  const std::string text = argv[5];
  qor::ConnectArgs args;
  args.userFolder = qor::UserFolderPath(netDir, own) + "/";
  qor::UserRecord user;
  user.LoadUserRecord(netDir + "/regist.qor", own);
  qor::MessageSender sender(args, user);
  sender.LoadRecipientList();
  const std::vector<int> rows = sender.Recipients().SelectItemsByData({recipient});
  if (rows.empty()) {
    std::printf("recipient not listed\n");
    return 1;
  }
  if (mode == "once") {
    std::printf("ready\n");
    std::fflush(stdout);
    struct stat st;
    while (stat(argv[6], &st) != 0) {
    }
    const qor::MessageSendReport report = sender.WriteMessageFiles(rows, text);
    if (report.Complete()) {
      std::printf("sent\n");
    } else {
      std::printf("refused %s\n", report.FailureText().c_str());
    }
    return 0;
  }
  const int count = std::atoi(argv[6]);
  for (int i = 0; i < count; ++i) {
    const std::string message = text + " " + std::to_string(i);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      const qor::MessageSendReport report = sender.WriteMessageFiles(rows, message);
      if (report.Complete()) {
        std::printf("sent %s\n", message.c_str());
        break;
      }
      if (report.Deliveries().empty() ||
          report.Deliveries()[0].outcome != qor::MessageOutcome::kMessageWaiting ||
          std::chrono::steady_clock::now() > deadline) {
        std::printf("failed %s\n", report.FailureText().c_str());
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::fflush(stdout);
  }
  return 0;
}
