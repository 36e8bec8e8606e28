// qor_instance NAME: prints whether another instance exists, holds NAME and says so, then
// keeps holding until its standard input ends.

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const bool another = qor::SingleInstance::AnotherExists(argv[1]);
  qor::SingleInstance instance;
  const bool held = instance.Hold(argv[1]);
  std::printf("%s %s\n", another ? "exists" : "none", held ? "held" : "failed");
  std::fflush(stdout);
  std::string rest;
  while (std::getline(std::cin, rest)) {
  }
  return 0;
}
