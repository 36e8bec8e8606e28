// Registers COUNT memos in a connected memo folder as a memo store on another PC would,
// each with a title and a text. Prints "ok N" or "failed N" per memo.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "organizer/memo/memo_list.h"
#include "organizer/memo/memo_store.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qor_register_memos MEMOFOLDER WRITER COUNT\n");
    return 2;
  }
  qor::MemoPlace place;
  place.own = false;
  place.folder = argv[1];
  place.listPath = place.folder + "/" + qor::kMemoListName;
  const std::string writer = argv[2];
  const int count = std::atoi(argv[3]);
  qor::MemoStore store(place);
  if (store.Load() != 1) return 1;
  for (int i = 0; i < count; ++i) {
    const std::string title = "memo " + writer + " " + std::to_string(i);
    const int16_t number = store.Register(title, title + " text");
    std::printf("%s %d\n", number != 0 ? "ok" : "failed", number);
    std::fflush(stdout);
  }
  return 0;
}
