#pragma once

#include <functional>
#include <string>

// Rewriting an item list without some of its records, under the list's lock file.
namespace qor {

// What becomes of one record of the list.
enum class CompactVerdict { kKeep, kDrop, kStop };

struct CompactOutcome {
  enum Result { kDone, kLocked, kOpenFailed, kBadFormat, kCopyFailed, kStopped, kWriteFailed };
  Result result = kDone;
  int error = 0;  // the open's error for kOpenFailed and kCopyFailed
  int dropped = 0;
};

// CompactListFile: under the list's lock (its path up to the last "." + ".loc", with lockText)
// the list is held exclusively from reading to the replace, so that an append waits and lands
// in the replaced list; the kept records go through the temporary copy (".sav") that then
// replaces the list. A kStop verdict leaves the list as it was. The list is read anew here:
// the verdict sees the file's records, not a snapshot.
CompactOutcome CompactListFile(const std::string& path, const std::string& lockText,
                               const std::function<CompactVerdict(const std::string& record)>& verdict);

}  // namespace qor
