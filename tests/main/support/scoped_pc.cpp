/*
 * Creates a win and a run folder under the root and points two environment variables at them until
 * the object is destroyed.
 */
#include "main/support/scoped_pc.h"

#include <stdlib.h>

#include <filesystem>

namespace qor::test {

ScopedPc::ScopedPc(const std::string& root) : windir(root + "/win"), rundir(root + "/run") {
  std::filesystem::create_directories(windir);
  std::filesystem::create_directories(rundir);
  setenv("QOR_WINDIR", windir.c_str(), 1);
  setenv("QOR_RUNDIR", rundir.c_str(), 1);
}

ScopedPc::~ScopedPc() {
  unsetenv("QOR_WINDIR");
  unsetenv("QOR_RUNDIR");
}

}  // namespace qor::test
