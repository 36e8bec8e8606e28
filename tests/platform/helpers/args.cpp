// qor_args: writes what it was started with to $QOR_TEST_ARGS_FILE (or $QOR_TEST_PATH_MARK):
// the descriptors beyond 0-2 it inherited, its show value, argc, its rebuilt command line.

#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/program_starter.h"

int main(int argc, char** argv) {
  std::string fds;
  for (int fd = 3; fd < 1024; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) fds += " " + std::to_string(fd);
  }
  const char* path = std::getenv("QOR_TEST_ARGS_FILE");
  if (!path) return 2;
  std::ofstream out(path, std::ios::binary);
  out << "fds=" << fds << "\n"
      << "show=" << qor::StartShowValue() << "\n"
      << "argc=" << argc << "\n"
      << "line=" << qor::CommandLineText(argc, argv) << "\n";
  return 0;
}
