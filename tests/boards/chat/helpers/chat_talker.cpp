// A participant on its own PC: enters the room with its entry line, says COUNT numbered
// lines as fast as it can while reading what the others say, then leaves. Prints "sent N"
// for the lines written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boards/chat/chat_room.h"
#include "platform/network_folder.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: qor_chat_talker NETDIR HANDLE NUMBER COUNT\n");
    return 2;
  }
  const std::string netDir = argv[1];
  const int number = std::atoi(argv[3]);
  const int count = std::atoi(argv[4]);
  qor::SetNetworkFolder(netDir);
  char text[8];
  std::snprintf(text, sizeof text, "%03d", number);
  qor::ChatRoom room(netDir + "/cha/", {argv[2], text, static_cast<int16_t>(number)});
  if (!qor::ChatRoom::CreateFolder(room.Folder()) || !room.Enter()) return 1;
  // The entry's read ends with the own entry line: nobody writes between the two.
  bool announced = false;
  const std::string entry = std::string(argv[2]) + "さんが入ってきたよ～。\r\n";
  const std::string seen = room.AnnounceEntry(100, &announced).value_or("");
  if (!announced || !seen.ends_with(entry)) return 3;
  int sent = 0;
  for (int i = 0; i < count; ++i) {
    sent += room.Send("line " + std::to_string(i)) ? 1 : 0;
    room.ReadNew();
  }
  std::printf("sent %d\n", sent);
  std::fflush(stdout);
  return 0;
}
