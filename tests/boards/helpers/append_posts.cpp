// Writes COUNT new posts onto one board as a post entry on its own PC would: a number from
// the board's counter, the record, then the author's read mark. Prints "ok N" or
// "failed N" per post.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boards/bbs/board_store.h"
#include "boards/bbs/read_mark_bitmap.h"
#include "framework/serial_number_file.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qor_append_posts BOARDFOLDER AUTHOR COUNT\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int author = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  qor::SerialNumberFile counter;
  for (int i = 0; i < count; ++i) {
    qor::ListRecord post;
    post.kind = qor::kKindPost;
    post.type = qor::kPostTypeNormal;
    post.peerNumber = static_cast<int16_t>(author);
    post.peerName = "author" + std::to_string(author);
    post.numberA = post.numberB = counter.NextCounterValue(qor::JoinPath(folder, qor::kPostCounterName));
    post.title = "掲示 " + std::to_string(author) + " " + std::to_string(i);
    const bool saved = post.numberB != 0 &&
                       qor::AppendPostRecord(post, qor::JoinPath(folder, qor::kPostListName)) &&
                       qor::MarkPostRead(post, folder, qor::UserFolderText(author));
    std::printf("%s %d\n", saved ? "ok" : "failed", post.numberB);
  }
  return 0;
}
