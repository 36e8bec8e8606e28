/*
 * Takes a lock by creating a file and gives it up by deleting that file. The exclusive create
 * decides who wins; the existence test before it only spares a hopeless attempt. Releasing uses
 * the path stored by the last acquire, so acquire comes first.
 */
#include "framework/lock_file.h"

#include <chrono>
#include <thread>

#include "framework/retry_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

// With 2 ms between tests, a lock that stays makes the caller wait at least 999 * 2 ms, about two
// seconds.
constexpr int kLockTests = 1000;
constexpr auto kTestPause = std::chrono::milliseconds(2);

enum class Creation { kCreated, kPresent, kFailed };

Creation CreateLock(const std::string& lockPath, const std::string& text) {
  CRetryFile file;
  int error = kErrorNone;
  if (!file.Open(lockPath, kModeCreate | kModeCreateNew | kModeWrite | kShareExclusive,
                 &error)) {
    return error == kErrorFileExists ? Creation::kPresent : Creation::kFailed;
  }
  if (file.Write(text)) return Creation::kCreated;
  // A lock without its text is no lock: take it away again.
  file.Close();
  // The file is open without sharing, so it must be closed before it can be deleted.
  DeleteSharedFile(lockPath);
  return Creation::kFailed;
}

void ShowLockMessage(const std::string& text) {
  ShowAppMessage(text, MessageButtons::kOk, MessageIcon::kWarning);
}

}  // namespace

bool CLockFile::AcquireLockFile(const std::string& lockPath, const std::string& text) {
  // Stored even when acquiring fails, and the release does not check who created the file: release
  // only after true, or another program's lock is deleted.
  lockPath_ = lockPath;
  folder_ = FolderOf(lockPath);
  for (int test = 0; test < kLockTests; ++test) {
    if (test > 0) std::this_thread::sleep_for(kTestPause);
    if (FileExists(lockPath)) continue;
    switch (CreateLock(lockPath, text)) {
      case Creation::kCreated:
        return true;
      case Creation::kPresent:  // another program created it after our test
        continue;
      case Creation::kFailed:
        ShowLockMessage("ロックファイルの作成に失敗しました！！");
        return false;
    }
  }
  ShowLockMessage(lockPath + " タイムオーバ！！");
  return false;
}

bool CLockFile::ReleaseLockFile() {
  int error = kErrorNone;
  if (DeleteSharedFile(lockPath_, &error) || error == kErrorFileNotFound) return true;
  ShowLockMessage(lockPath_ + " ロックファイルの削除に失敗しました：" + std::to_string(error));
  return false;
}

}  // namespace qor
