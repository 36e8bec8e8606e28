#pragma once

#include <string>
#include <utility>
#include <vector>

// Faults of the file system put in for a test: every write, flush or rename of a file whose
// path starts with a chosen prefix fails with a chosen error (ENOSPC, EIO), or kills the
// process at that call. The calls are interposed in the test program itself when it uses
// InjectedFault, and in any other program through LD_PRELOAD of FaultShimPath() with
// FaultEnvironment() in its environment. The settings live in the environment, so that a
// child started while a fault is armed inherits it.
namespace qor::test {

enum class FaultCall : unsigned { kWrite = 1, kFlush = 2, kRename = 4, kAll = 7 };
// "kill" ends the process with SIGKILL at the faulty call (a kill in mid-write).
enum class FaultError { kNoSpace, kIo, kKill };

// The variables that arm a fault (name, value), for a child's environment.
std::vector<std::pair<std::string, std::string>> FaultEnvironment(const std::string& pathPrefix,
                                                                  FaultCall calls,
                                                                  FaultError error);

// The preloadable library of the same interposers, for programs the test starts.
const char* FaultShimPath();

// Arms a fault in this process (and its children) for its lifetime.
class InjectedFault {
 public:
  InjectedFault(const std::string& pathPrefix, FaultCall calls = FaultCall::kAll,
                FaultError error = FaultError::kNoSpace);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;
};

}  // namespace qor::test
