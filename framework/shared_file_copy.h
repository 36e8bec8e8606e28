#pragma once

#include <string>

namespace qor {

// Copies source to target byte for byte through the retrying open, replacing target. The
// copy is never executable. A copy that fails part-way is removed again. False on failure.
bool CopySharedFile(const std::string& source, const std::string& target);

}  // namespace qor
