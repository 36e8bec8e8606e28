// qor_profile_writer FILE PREFIX COUNT: writes PREFIX<i>=<i> into section "Keys" of FILE,
// one write per key, as a second program sharing the settings file would.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/profile_string.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qor_profile_writer FILE PREFIX COUNT\n");
    return 2;
  }
  const std::string file = argv[1];
  const std::string prefix = argv[2];
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    if (!qor::WriteProfileInt("Keys", prefix + std::to_string(i), i, file)) {
      std::fprintf(stderr, "write %d failed\n", i);
      return 1;
    }
  }
  return 0;
}
