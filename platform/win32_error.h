#pragma once

// Error codes as the suite's texts print them (the original platform's numbers).
namespace qor {

enum Win32Error : int {
  kErrorNone = 0,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorAccessDenied = 5,
  kErrorSharingViolation = 32,
  kErrorFileExists = 80,
  kErrorAlreadyExists = 183,
};

// Maps an errno value onto the codes above; anything unlisted becomes access denied.
int Win32ErrorFromErrno(int err);

}  // namespace qor
