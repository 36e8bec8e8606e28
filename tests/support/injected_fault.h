#pragma once

#include <string>

// Faults of the file system put in for a test: every write, flush or rename of a file whose
// path starts with a chosen prefix fails with a chosen error (ENOSPC, EIO), or kills the
// process at that call. The calls are interposed in the test program itself when it uses
// InjectedFault, and in the programs it starts meanwhile through LD_PRELOAD of the same
// interposers (libqor_fault_shim.so). The settings live in the environment, so that a child
// started while a fault is armed inherits it.
namespace qor::test {

enum class FaultCall : unsigned { kWrite = 1, kFlush = 2, kRename = 4, kAll = 7 };
// "kill" ends the process with SIGKILL at the faulty call (a kill in mid-write).
enum class FaultError { kNoSpace, kIo, kKill };

// Arms a fault in this process and the children it starts, for its lifetime. A kill fault
// is meant for children: this process must not touch the path meanwhile.
class InjectedFault {
 public:
  InjectedFault(const std::string& pathPrefix, FaultCall calls = FaultCall::kAll,
                FaultError error = FaultError::kNoSpace);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

 private:
  std::string preload_;  // LD_PRELOAD before
  bool hadPreload_ = false;
};

}  // namespace qor::test
