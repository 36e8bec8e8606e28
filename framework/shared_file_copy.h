#pragma once

#include <string>

namespace qor {

enum class CopyTarget {
  kReplace,  // an existing file of the target's name is replaced
  kNew,      // the target is created new; an existing name fails the copy (80)
};

// Copies source to target byte for byte through the retrying open. The copy is never
// executable. A copy that fails part-way is removed again; one that replaces a file is
// written beside it and renamed into place, so that a failure keeps the old file. False on
// failure.
bool CopySharedFile(const std::string& source, const std::string& target,
                    CopyTarget mode = CopyTarget::kReplace);

}  // namespace qor
