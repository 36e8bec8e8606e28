#pragma once

#include <string>

namespace qor {

// The advisory .loc file that guards a list through a read, compact and rewrite. A lock
// left by a crashed program stays until someone deletes it.
class CLockFile {
 public:
  CLockFile() = default;
  CLockFile(const CLockFile&) = delete;
  CLockFile& operator=(const CLockFile&) = delete;

  // Tests up to 1000 times, 2 ms apart, for the lock file to be absent, then creates it
  // (never replacing one that appeared meanwhile) holding text. False after a message:
  // "ロックファイルの作成に失敗しました！！" or "<path> タイムオーバ！！".
  bool AcquireLockFile(const std::string& lockPath, const std::string& text);

  // Deletes the lock file; one already gone counts as released. False after the message
  // "<path> ロックファイルの削除に失敗しました：<code>".
  bool ReleaseLockFile();

  const std::string& Folder() const { return folder_; }
  const std::string& LockPath() const { return lockPath_; }

 private:
  std::string folder_;
  std::string lockPath_;
};

}  // namespace qor
