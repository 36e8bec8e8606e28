// Opens a file with the given flags, says "held" (or "error N") on stdout, and holds it
// until its stdin closes. Optional third argument: text to write once the file is held.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/shared_file.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PATH FLAGS [TEXT]\n", argv[0]);
    return 64;
  }
  qor::SharedFile file;
  int error = 0;
  if (!file.Open(argv[1], static_cast<unsigned>(std::strtoul(argv[2], nullptr, 0)), &error)) {
    std::printf("error %d\n", error);
    std::fflush(stdout);
    return 1;
  }
  if (argc > 3 && !file.Write(std::string(argv[3]))) {
    std::printf("write failed\n");
    std::fflush(stdout);
    return 2;
  }
  std::printf("held\n");
  std::fflush(stdout);
  char byte;
  while (read(0, &byte, 1) > 0) {
  }
  return 0;
}
