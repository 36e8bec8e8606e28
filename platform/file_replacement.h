#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shared_file.h"

// A file rewritten whole. The new bytes go to a temporary file of this process beside the
// target, are flushed and then renamed into place, so that until the rename the old file
// stays whole, whatever fails or whoever kills the writer. A failure removes the temporary.
// The new file gets kSharedFileMode inside the network folder and the old file's mode
// outside it.
namespace qor {

// What Create does when the target's folder is missing: fail with 3, or create that one
// folder (not its parents), as the retrying open of a creating writer does.
enum class MissingFolder { kFail, kCreate };

class FileReplacement {
 public:
  explicit FileReplacement(std::string target);
  ~FileReplacement();  // removes a temporary that was not committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the temporary file; *error holds the Win32 code on failure.
  bool Create(MissingFolder folder = MissingFolder::kFail, int* error = nullptr);
  // The temporary, open for writing (exclusive) between Create and Commit.
  SharedFile& File() { return file_; }
  bool Write(std::string_view bytes) { return file_.Write(bytes.data(), bytes.size()); }
  // Flushes and closes the temporary and renames it over the target. On failure the
  // temporary is removed and the target is as it was.
  bool Commit(int* error = nullptr);
  // Removes the temporary; the target stays as it was.
  void Discard();

  const std::string& TemporaryPath() const { return temporary_; }

 private:
  std::string target_;
  std::string temporary_;
  SharedFile file_;
};

// Replaces the file at path by bytes through a FileReplacement. False, with the file as it
// was and no temporary left, when anything failed.
bool ReplaceFileWhole(const std::string& path, std::string_view bytes,
                      MissingFolder folder = MissingFolder::kFail, int* error = nullptr);

// Whether a folder entry's name is that of a replacement's temporary of the target named
// name ("<name>.<pid>.<n>.tmp").
bool IsReplacementName(std::string_view entry, std::string_view name);

// A temporary this old is no longer any writer's, also not one's on a PC that a lock does
// not reach.
inline constexpr int64_t kStaleReplacementSeconds = 10 * 60;

// Takes away temporaries of the replacements of targets (files of one folder) that a killed
// writer left and that are at least maxAgeSeconds old, and the one fixed ".tmp" name of older
// writers. For a writer that holds the targets' lock; the folder is listed once in the
// program's life for the same first target, as listing it is too dear for every rewrite.
void RemoveStaleReplacements(const std::vector<std::string>& targets,
                             int64_t maxAgeSeconds = kStaleReplacementSeconds);

}  // namespace qor
