// The caller and destination lists driven as a program of its own, for the tests of several
// processes on one list:
//   prepend LIST TAG COUNT: puts TAG-1 .. TAG-COUNT first, one at a time; prints "done N",
//     N the additions that reported success.
//   write LIST ENTRY...: replaces the list by the entries; prints "written" or "failed".
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "messaging/telmemo/common/text_line_list.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "prepend" && argc == 5) {
    const int count = std::atoi(argv[4]);
    int done = 0;
    for (int n = 1; n <= count; ++n) {
      const std::string entry = std::string(argv[3]) + "-" + std::to_string(n);
      if (qor::TextLineList::PrependTextLine(argv[2], entry)) ++done;
    }
    std::printf("done %d\n", done);
    return 0;
  }
  if (mode == "write") {
    const std::vector<std::string> entries(argv + 3, argv + argc);
    const bool written = qor::TextLineList::WriteTextLineList(argv[2], entries);
    std::printf("%s\n", written ? "written" : "failed");
    return written ? 0 : 1;
  }
  std::fprintf(stderr, "usage: qor_text_lines prepend LIST TAG COUNT | write LIST ENTRY...\n");
  return 2;
}
