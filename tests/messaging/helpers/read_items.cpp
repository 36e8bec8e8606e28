// Reads items of one user's received list as its received-items list does when they are
// opened: the unread items of an odd number B, marked read on both sides, until COUNT of
// them came from the user SENDER. Prints "read A B PEER" for each.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "messaging/lists/received_item_store.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qor_read_items NETDIR USER SENDER COUNT\n");
    return 2;
  }
  const int user = std::atoi(argv[2]);
  const int sender = std::atoi(argv[3]);
  const int count = std::atoi(argv[4]);
  qor::ReceivedItemStore store(qor::UserFolderPath(argv[1], user), qor::UserFolderText(user));
  for (int fromSender = 0, rounds = 0; fromSender < count && rounds < 100000; ++rounds) {
    if (store.Load() != 1) continue;
    for (int i = 0; i < store.Count(); ++i) {
      const qor::ListRecord& record = store.Items().GetAt(i);
      if (record.numberB % 2 == 0 || !store.MarkRead(i)) continue;
      std::printf("read %d %d %d\n", record.numberA, record.numberB, record.peerNumber);
      std::fflush(stdout);
      if (record.peerNumber == sender) ++fromSender;
    }
  }
  return 0;
}
