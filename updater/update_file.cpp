#include "updater/update_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/shared_file.h"

namespace qor {
namespace {

constexpr size_t kChunk = 256 * 1024;
// mkostemp's placeholder: six letters or digits after "." + name + ".".
constexpr std::string_view kTemporarySuffix = "XXXXXX";

// ".NAME.": what a temporary copy's name starts with.
std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + "."; }

std::string TemporaryPattern(std::string_view name) {
  return TemporaryPrefix(name) + std::string(kTemporarySuffix);
}

// Whether a file name is one that TemporaryPattern gave for name after mkostemp filled it in.
bool IsTemporaryCopyName(std::string_view file, std::string_view name) {
  const std::string prefix = TemporaryPrefix(name);
  if (file.size() != prefix.size() + kTemporarySuffix.size() || !file.starts_with(prefix)) {
    return false;
  }
  const std::string_view suffix = file.substr(prefix.size());
  return std::all_of(suffix.begin(), suffix.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Read and write permissions as the umask allows them, the execute bits as the source has
// them: a program file stays runnable, a data file stays plain.
mode_t CopyMode(mode_t sourceMode) {
  const mode_t mask = umask(0);
  umask(mask);
  return (0666 | (sourceMode & 0111)) & ~mask;
}

bool CopyInto(SharedFile& source, int target) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    const int64_t n = source.Read(buffer.data(), buffer.size());
    if (n < 0) return false;
    if (n == 0) return true;
    for (int64_t done = 0; done < n;) {
      const ssize_t written = write(target, buffer.data() + done, static_cast<size_t>(n - done));
      if (written < 0) return false;
      done += written;
    }
  }
}

// The source's bytes in a new temporary file of folder, with its mode and flushed to
// disk; the temporary file's path, or "" when that failed (nothing is then left behind).
std::string WriteTemporaryCopy(SharedFile& source, const struct stat& from,
                               const std::string& folder, std::string_view name) {
  std::string temporary = JoinPath(folder, TemporaryPattern(name));
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return {};
  const bool written = CopyInto(source, fd) && fchmod(fd, CopyMode(from.st_mode)) == 0 && fsync(fd) == 0;
  if (close(fd) != 0 || !written) {
    unlink(temporary.c_str());
    return {};
  }
  return temporary;
}

}  // namespace

bool IsPlainUpdateName(std::string_view name) {
  return IsBareFileName(name) && name.size() <= kMaxUpdateNameBytes &&
         name.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

UpdateResult UpdateFile(const std::string& netDir, const std::string& programFolder,
                        std::string_view name) {
  if (netDir.empty() || programFolder.empty() || !IsPlainUpdateName(name)) {
    return UpdateResult::kRefused;
  }
  SharedFile source;
  if (!source.Open(JoinPath(netDir, name), kModeRead | kShareDenyWrite)) return UpdateResult::kSkipped;
  struct stat from;
  if (fstat(source.Descriptor(), &from) != 0) return UpdateResult::kSkipped;

  const std::string target = JoinPath(programFolder, name);
  struct stat to;
  if (stat(target.c_str(), &to) == 0 && SameTime(to.st_mtim, from.st_mtim)) {
    return UpdateResult::kSkipped;
  }

  const std::string temporary = WriteTemporaryCopy(source, from, programFolder, name);
  if (temporary.empty()) return UpdateResult::kFailed;
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return UpdateResult::kFailed;
  }
  // Without the source's time the file is only copied again at the next start.
  const timespec times[2] = {{0, UTIME_OMIT}, from.st_mtim};
  utimensat(AT_FDCWD, target.c_str(), times, 0);
  return UpdateResult::kCopied;
}

int RemoveLeftTemporaryCopies(const std::string& programFolder,
                              const std::vector<std::string>& names, std::time_t updateStart) {
  int removed = 0;
  std::vector<FolderEntry> entries;
  if (names.empty() || !ListFolder(programFolder, &entries)) return 0;
  for (const FolderEntry& entry : entries) {
    if (!entry.regular) continue;
    // Only a copy of a name the list updates is the updater's own: another file of the
    // same shape in the program folder is not.
    const bool own = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return IsPlainUpdateName(name) && IsTemporaryCopyName(entry.name, name);
    });
    if (!own) continue;
    const std::string path = JoinPath(programFolder, entry.name);
    const int64_t written = FileLastWriteTime(path);
    if (written > 0 && written < updateStart && DeleteSharedFile(path)) ++removed;
  }
  return removed;
}

}  // namespace qor
