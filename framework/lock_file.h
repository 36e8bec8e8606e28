#pragma once

#include <string>

namespace qor {

// The advisory .loc file that guards a list through a read, compact and rewrite. It holds
// the locker's text on its first line and its creator (host name, process id, start time)
// on the second. A lock whose creator ran on this host and has ended is removed by the next
// acquirer; another host's lock, or one naming no creator (an empty one), only once it is
// ten minutes old.
class CLockFile {
 public:
  CLockFile() = default;
  CLockFile(const CLockFile&) = delete;
  CLockFile& operator=(const CLockFile&) = delete;

  // Tries up to 1000 times, 2 ms apart, to create the lock file exclusively (never replacing
  // one that is there) holding text and the creator line. False after a message:
  // "ロックファイルの作成に失敗しました！！" or "<path> タイムオーバ！！".
  bool AcquireLockFile(const std::string& lockPath, const std::string& text);

  // Deletes the lock file (one call, whoever looks at it); one already gone counts as released. False after the message
  // "<path> ロックファイルの削除に失敗しました：<code>".
  bool ReleaseLockFile();

  const std::string& Folder() const { return folder_; }
  const std::string& LockPath() const { return lockPath_; }

 private:
  std::string folder_;
  std::string lockPath_;
};

}  // namespace qor
