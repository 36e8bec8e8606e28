#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Bringing one file of the program folder up to date from the network folder.
namespace qor {

// Names longer than this are refused (no path the list builds may be longer).
inline constexpr size_t kMaxUpdateNameBytes = 259;

enum class UpdateResult {
  kCopied,   // the network copy is now in place with its time
  kSkipped,  // no network copy, or both copies have the same last-write time
  kRefused,  // not a plain file name, or no network folder: nothing was looked at
  kFailed,   // the copy failed; the old file is as it was
};

// A plain file name: not "", "." or "..", no "/" or "\", no NUL, at most
// kMaxUpdateNameBytes. Anything else could reach outside the program folder.
bool IsPlainUpdateName(std::string_view name);

// Copies netDir/name over programFolder/name when the program folder has no copy or the two
// last-write times differ in either direction. The copy is written to a temporary file of
// the program folder, gets the source's execute bits, is renamed into place and then given
// the source's last-write time, so a copy that breaks off midway never touches the old file.
UpdateResult UpdateFile(const std::string& netDir, const std::string& programFolder,
                        std::string_view name);

// Deletes the temporary copies (".NAME.XXXXXX") of the names of the update list that an
// updater broken off midway left in the program folder, those last written before
// updateStart: one of an updater running now is newer. Returns how many were deleted.
int RemoveLeftTemporaryCopies(const std::string& programFolder,
                              const std::vector<std::string>& names, std::time_t updateStart);

}  // namespace qor
