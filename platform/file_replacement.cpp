#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>

#include "platform/clock.h"
#include "platform/folder_listing.h"
#include "platform/network_folder.h"
#include "platform/path_at.h"
#include "platform/paths.h"
#include "platform/settings_file_cache.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr unsigned kTemporaryFlags =
    kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive;
// Names taken by this process's other replacements (threads) or left by a writer that had
// our process id once: the next number is tried.
constexpr int kNameAttempts = 100;
constexpr std::string_view kTemporaryExtension = ".tmp";

void SetError(int* error, int code) {
  if (error) *error = code;
}

std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  return target + "." + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1)) +
         std::string(kTemporaryExtension);
}

// Outside the network folder the new file keeps the old one's mode, as an edit in place
// would; inside it the share's mode holds, which the creating open gave it already.
bool TakeTargetMode(const SharedFile& file, const std::string& target) {
  if (IsInNetworkFolder(target)) return true;
  struct stat st;
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
  return fchmod(file.Descriptor(), st.st_mode & 07777) == 0;
}

// A rename needs only the folder's permission: a file that may not be written in place is
// not replaced either, so that a read-only file stays as a write in place would leave it.
bool MayReplace(const std::string& target) {
  PathAt at;
  if (!at.Resolve(target)) return true;  // the temporary's creation tells what is wrong
  const int flags = AT_EACCESS | (at.Shared() ? AT_SYMLINK_NOFOLLOW : 0);
  return faccessat(at.Folder(), at.Name(), W_OK, flags) == 0 || errno != EACCES;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void RemoveIfStale(const std::string& path, int64_t now, int64_t maxAgeSeconds) {
  struct stat st;
  if (StatPath(path, &st) && S_ISREG(st.st_mode) && now - st.st_mtime >= maxAgeSeconds) {
    UnlinkPath(path);  // gone already is as good
  }
}

// The folder is listed once in a program's life for these files: it may hold thousands.
void SweepFolderOnce(const std::vector<std::string>& targets, int64_t now, int64_t maxAgeSeconds) {
  static std::mutex sweptLock;
  static std::set<std::string> swept;
  {
    std::lock_guard<std::mutex> guard(sweptLock);
    if (!swept.insert(targets.front()).second) return;
  }
  const std::string folder = FolderOf(targets.front());
  std::vector<FolderEntry> entries;
  if (!ListFolder(folder.empty() ? "." : folder, &entries)) return;
  for (const FolderEntry& entry : entries) {
    if (!entry.regular) continue;
    for (const std::string& target : targets) {
      if (IsReplacementName(entry.name, LastPathComponent(target))) {
        RemoveIfStale(JoinPath(folder, entry.name), now, maxAgeSeconds);
        break;
      }
    }
  }
}

}  // namespace

bool IsReplacementName(std::string_view entry, std::string_view name) {
  if (!entry.starts_with(name) || !entry.ends_with(kTemporaryExtension)) return false;
  std::string_view middle = entry.substr(name.size());
  middle.remove_suffix(std::min(middle.size(), kTemporaryExtension.size()));
  if (middle.empty() || middle.front() != '.') return false;
  middle.remove_prefix(1);
  const size_t dot = middle.find('.');
  return dot != std::string_view::npos && IsDigits(middle.substr(0, dot)) &&
         IsDigits(middle.substr(dot + 1));
}

FileReplacement::FileReplacement(std::string target) : target_(std::move(target)) {}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Create(MissingFolder folder, int* error) {
  Discard();
  SetError(error, kErrorNone);
  if (target_.empty()) {
    SetError(error, kErrorPathNotFound);
    return false;
  }
  if (!MayReplace(target_)) {
    SetError(error, kErrorAccessDenied);
    return false;
  }
  int code = kErrorNone;
  bool folderMade = false;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = TemporaryName(target_);
    if (file_.Open(name, kTemporaryFlags, &code)) {
      temporary_ = std::move(name);
      if (TakeTargetMode(file_, target_)) return true;
      code = kErrorAccessDenied;
      Discard();
      break;
    }
    if (code == kErrorPathNotFound && folder == MissingFolder::kCreate && !folderMade) {
      // One that another program made meanwhile is as good.
      const std::string parent = FolderOf(target_);
      int folderError = kErrorNone;
      if (!CreateSharedFolder(parent, &folderError) &&
          (folderError != kErrorAlreadyExists || !IsDirectory(parent))) {
        break;
      }
      folderMade = true;
      continue;
    }
    if (code != kErrorFileExists && code != kErrorAlreadyExists) break;
  }
  SetError(error, code);
  return false;
}

bool FileReplacement::Commit(int* error) {
  SetError(error, kErrorNone);
  if (!file_.IsOpen()) {
    SetError(error, kErrorAccessDenied);
    return false;
  }
  // Flushed before the rename, so that a crash leaves the old file or the new one whole,
  // and so that a late write error is seen here, not lost at the close.
  if (fdatasync(file_.Descriptor()) != 0) {
    SetError(error, Win32ErrorFromErrno(errno));
    Discard();
    return false;
  }
  file_.Close();
  // This process's next read of a settings file takes the new one, also within a burst.
  SettingsFileCache::Forget(target_);
  if (!ReplaceFileAtomically(temporary_, target_, error)) {
    Discard();
    return false;
  }
  temporary_.clear();
  // What a writer of the same file killed before its rename left goes once it is old.
  SweepFolderOnce({target_}, Clock::Now(), kStaleReplacementSeconds);
  return true;
}

void FileReplacement::Discard() {
  file_.Close();
  if (temporary_.empty()) return;
  // Nobody else knows the name: only this process can hold or remove it.
  UnlinkPath(temporary_);
  temporary_.clear();
}

bool ReplaceFileWhole(const std::string& path, std::string_view bytes, MissingFolder folder,
                      int* error) {
  FileReplacement replacement(path);
  if (!replacement.Create(folder, error)) return false;
  if (!replacement.Write(bytes)) {
    SetError(error, Win32ErrorFromErrno(errno));
    return false;
  }
  return replacement.Commit(error);
}

void RemoveStaleReplacements(const std::vector<std::string>& targets, int64_t maxAgeSeconds) {
  if (targets.empty()) return;
  const int64_t now = Clock::Now();
  // The one name the writers before per-process names used: one look costs little.
  for (const std::string& target : targets) {
    RemoveIfStale(target + std::string(kTemporaryExtension), now, maxAgeSeconds);
  }
  SweepFolderOnce(targets, now, maxAgeSeconds);
}

}  // namespace qor
