#pragma once

#include <string>

namespace qor::test {

// Points QOR_WINDIR and QOR_RUNDIR at folders of its own for one test.
class ScopedPc {
 public:
  explicit ScopedPc(const std::string& root);
  ~ScopedPc();
  std::string windir, rundir;
};

}  // namespace qor::test
