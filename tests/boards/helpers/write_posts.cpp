// Writes COUNT new posts onto one board through the post entry's writer, as the post entry
// on its own PC does. Prints "ok N" or "failed 0" per post.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boards/bbs/post_writer.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qor_write_posts BOARDFOLDER AUTHOR COUNT\n");
    return 2;
  }
  const int author = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  qor::PostWriter writer(argv[1], author, "author" + std::to_string(author),
                         qor::UserFolderText(author));
  qor::PostDraft draft;
  draft.title = "掲示";
  draft.body = "本文";
  for (int i = 0; i < count; ++i) {
    const int number = writer.WriteNewPost(draft);
    std::printf("%s %d\n", number ? "ok" : "failed", number);
    std::fflush(stdout);
  }
  return 0;
}
