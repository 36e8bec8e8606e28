// Stands in for a viewer in a test program folder: appends "<own name> <command line>" as one
// line to $QOR_TEST_VIEWER_LOG and ends.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "platform/program_starter.h"

int main(int argc, char** argv) {
  const char* path = std::getenv("QOR_TEST_VIEWER_LOG");
  if (!path) return 2;
  const std::string line = qor::LastPathComponent(argv[0]) + " " + qor::CommandLineText(argc, argv) + "\n";
  std::FILE* log = std::fopen(path, "ab");
  if (!log) return 2;
  std::fwrite(line.data(), 1, line.size(), log);
  std::fclose(log);
  return 0;
}
