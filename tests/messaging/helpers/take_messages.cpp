// Reads the instant messages of one user as the received-message viewer does, with the
// main program's check running beside it, until COUNT messages arrived or 20 s passed.
// Says "message" and the text of each (line ends as "|"), "empty" for an empty file taken,
// and at the end "announced N".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "messaging/message/common/received_messages.h"
#include "messaging/new_message_check.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qor_take_messages NETDIR USER COUNT\n");
    return 2;
  }
  qor::ConnectArgs args;
  args.userFolder = qor::UserFolderPath(argv[1], std::atoi(argv[2])) + "/";
  const int count = std::atoi(argv[3]);
  qor::ReceivedMessages viewer(args);
  qor::test::NewMessageCheck check(viewer.MessagePath());
  int announced = 0;
  int received = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (received < count && std::chrono::steady_clock::now() < deadline) {
    if (check.CheckNewMessage()) ++announced;
    const qor::MessageArrival arrival = viewer.ReadMessageFile();
    if (!arrival.found) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      continue;
    }
    if (arrival.text.empty()) {
      std::printf("empty\n");
      continue;
    }
    std::string line = arrival.text;
    for (char& c : line) {
      if (c == '\n') c = '|';
    }
    std::printf("message %s\n", line.c_str());
    ++received;
  }
  std::printf("announced %d\n", announced);
  return 0;
}
