#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_stamp.h"

struct stat;

// A file of the network folder opened with the original open flags and share modes.
// Share modes are emulated with whole-file OFD locks: a deny-write reader takes a read
// lock, every other mode a write lock; a conflicting holder is a sharing violation (32).
// Inside the network folder (platform/network_folder.h) no open, create, delete, rename or
// status call follows a symbolic link in any component (platform/path_at.h), a link or any
// other non-regular file is refused with 5, and a file that an open creates gets
// kSharedFileMode whatever the umask.
namespace qor {

enum OpenFlags : unsigned {
  kModeRead = 0x0000,
  kModeWrite = 0x0001,
  kModeReadWrite = 0x0002,
  kShareCompat = 0x0000,
  kShareExclusive = 0x0010,
  kShareDenyWrite = 0x0020,
  kModeCreate = 0x1000,
  kModeNoTruncate = 0x2000,
  kTypeText = 0x4000,
  // Ours: with kModeCreate, fail with 80 when the file already exists (never replace).
  kModeCreateNew = 0x100000,
  // Ours: a file that no program replaces, renames or removes once made, read and written only
  // at given offsets (the counters). An open that finds it takes no status call after the
  // lock: the path cannot have come to name another file, a folder cannot be opened for
  // writing, and the offset calls fail on anything but a regular file. Length() and
  // LastWriteTime() then ask the file; LengthAtOpen() and StampAtOpen() are unknown (-1, empty).
  kModeNeverReplaced = 0x200000,
};

class SharedFile {
 public:
  SharedFile() = default;
  ~SharedFile();
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;
  SharedFile(SharedFile&& other) noexcept;
  SharedFile& operator=(SharedFile&& other) noexcept;

  // What a missing name reports: 2 (file not found) while its folder is there, else 3 (path
  // not found), which costs a look at the folder; kAsFile reports 2 for both, for a caller
  // that only tells a sharing violation from the rest.
  enum class MissingName { kTellFolder, kAsFile };

  // One attempt. On failure *error (when given) holds the Win32 code and the file stays closed.
  bool Open(const std::string& path, unsigned flags, int* error = nullptr,
            MissingName missing = MissingName::kTellFolder);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Bytes read (0 at the end), or -1 on error.
  int64_t Read(void* buffer, size_t count);
  // Writes all bytes; false on any error.
  bool Write(const void* buffer, size_t count);
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  // At an offset, leaving the position alone: bytes read, or -1 on error.
  int64_t ReadAt(void* buffer, size_t count, int64_t offset);
  bool WriteAt(const void* buffer, size_t count, int64_t offset);
  // Reads from the current position to the end.
  bool ReadAll(std::string* bytes);
  bool SeekTo(int64_t offset);
  bool SeekToEnd();
  int64_t Position() const;
  int64_t Length() const;
  // The length the file had when the open took its lock (0 after a truncating open): where
  // an append goes while the lock keeps every other writer out.
  int64_t LengthAtOpen() const { return lengthAtOpen_; }
  bool SetLength(int64_t length);
  // Last-write time in seconds since the epoch (0 when closed). Length and last-write time
  // come from the open's own status call until this object writes.
  int64_t LastWriteTime() const;
  // The file's stamp as the open's own status call found it (exists false after a
  // truncating open): what a reader with writers denied reads is that form of the file.
  const FileStamp& StampAtOpen() const { return stampAtOpen_; }

  const std::string& Path() const { return path_; }
  unsigned Flags() const { return flags_; }
  int Descriptor() const { return fd_; }

 private:
  bool KnowStatus() const;

  int fd_ = -1;
  unsigned flags_ = 0;
  int64_t lengthAtOpen_ = 0;
  // The length and last-write time the open's status call found. They hold while the file
  // stays open: its lock keeps every other writer out, so only this object's own writes
  // change them, and those make the next call ask the file again.
  mutable int64_t knownLength_ = -1;
  mutable int64_t knownWriteTime_ = 0;
  mutable bool statusKnown_ = false;
  FileStamp stampAtOpen_;
  std::string path_;
};

// Deletes a file; fails with 32 while another holder has it open, 2 when it is missing.
bool DeleteSharedFile(const std::string& path, int* error = nullptr);

// Whether a file that this process creates now comes out with kSharedFileMode as it is: its
// umask clears none of the mode's bits (read from /proc/self/status, so no thread sees the
// umask changed). An action that creates several files asks once.
bool UmaskKeepsSharedFileMode();

// How a create inside the network folder comes to kSharedFileMode: by a change of mode after
// the create, or by the umask where the caller found that it keeps the mode.
enum class SharedModeAtCreate { kSetMode, kUmaskKeepsMode };

// Creates a new file holding bytes in three calls (open, write, close; inside the network
// folder a fourth sets kSharedFileMode unless the umask keeps it). 80 when the name is taken;
// a failed write leaves no file. For small files that only their creator writes and removes
// (lock files, bodies of items not listed yet; their removal is UnlinkPath,
// platform/path_at.h).
bool CreateFileWithBytes(const std::string& path, const std::string& bytes, int* error = nullptr,
                         SharedModeAtCreate mode = SharedModeAtCreate::kSetMode);

// Deletes the file that held has open, only while its path still names that file: a file
// another program put under the name meanwhile stays.
bool DeleteHeldFile(const SharedFile& held, int* error = nullptr);

// Renames a file; never replaces an existing target (183); fails with 32 while the source is held.
bool RenameSharedFile(const std::string& from, const std::string& to, int* error = nullptr);

// Replaces target by source in one step (the compactions' and settings writes' replace).
bool ReplaceFileAtomically(const std::string& source, const std::string& target,
                           int* error = nullptr);

// Creates one folder (its parent must exist); inside the network folder with
// kSharedFolderMode whatever the umask. 183 when something of that name exists already.
bool CreateSharedFolder(const std::string& path, int* error = nullptr);

// Last-write time of a path in seconds since the epoch, or 0 when it cannot be read.
int64_t FileLastWriteTime(const std::string& path);

// Sets a file's last-write time (seconds since the epoch), leaving its access time.
bool SetFileLastWriteTime(const std::string& path, int64_t seconds);

// The status of what a path names, the link itself where the last component is one (as
// lstat); below the network folder reached with no link on the way. False with errno set.
bool StatPath(const std::string& path, struct stat* st);

}  // namespace qor
