/*
 * Translates errno values into the suite's error numbers with one switch.
 */
#include "platform/win32_error.h"

#include <cerrno>

namespace qor {

int Win32ErrorFromErrno(int err) {
  switch (err) {
    case 0: return kErrorNone;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EEXIST: return kErrorFileExists;
    // Busy or locked files, and a running program opened for writing, count as sharing violations.
    case EAGAIN:
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    default: return kErrorAccessDenied;
  }
}

}  // namespace qor
