#include "platform/shared_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/network_folder.h"
#include "platform/path_at.h"
#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

// A path that was replaced or deleted between open and lock is opened anew this often.
constexpr int kStaleRetries = 16;

void SetError(int* error, int code) {
  if (error) *error = code;
}

// ENOENT means file-not-found only when the folder exists; otherwise the path is missing.
int ErrorForOpen(int err, const std::string& path) {
  if (err == ENOENT) {
    std::string folder = FolderOf(path);
    if (!folder.empty() && !IsDirectory(folder)) return kErrorPathNotFound;
  }
  if (err == EISDIR) return kErrorAccessDenied;
  return Win32ErrorFromErrno(err);
}

// The status of an open file through the fstat system call itself: the C library's fstat
// goes through fstatat with an empty name, which costs the kernel a name copy on every open.
int StatusOf(int fd, struct stat* st) {
#ifdef SYS_fstat
  return static_cast<int>(syscall(SYS_fstat, fd, st));
#else
  return fstat(fd, st);
#endif
}

bool LockWhole(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

int LockError(int err) {
  return err == EAGAIN || err == EACCES ? kErrorSharingViolation : Win32ErrorFromErrno(err);
}

// Whether the path still names the file the descriptor holds (st: the descriptor's fstat;
// below: the path's part below the network folder, nullptr outside it). On a local file
// system a file that was unlinked or replaced keeps no link, which the fstat shows. A
// network client keeps a replaced file that it has open under another name (NFS's silly
// rename), and a file of more links keeps one: there the path is asked again, below the
// network folder from its descriptor, so that a link put in the file's place is never
// taken for it.
bool StillNamed(const struct stat& st, const std::string& path, const std::string* below) {
  if (st.st_nlink == 0) return false;
  struct stat byPath;
  int got;
  if (below) {
    if (st.st_nlink == 1 && !NetworkFolderIsRemote()) return true;
    got = fstatat(NetworkFolderDescriptor(), below->c_str(), &byPath, AT_SYMLINK_NOFOLLOW);
  } else {
    got = stat(path.c_str(), &byPath);
  }
  return got == 0 && st.st_dev == byPath.st_dev && st.st_ino == byPath.st_ino;
}

// Whether the last component of at names the file of st (a descriptor's fstat): looked at
// relative to the folder a removal goes through, so that it removes that very file.
bool NamesFile(const PathAt& at, const struct stat& st, int flags) {
  struct stat byName;
  return fstatat(at.Folder(), at.Name(), &byName, flags) == 0 && st.st_dev == byName.st_dev &&
         st.st_ino == byName.st_ino;
}

// Holds a write lock on the last component of at for a delete or rename, so that nobody
// else has it open. Returns the descriptor (caller closes) or -1 with *error set.
int HoldForRemoval(const PathAt& at, const std::string& path, int* error) {
  const bool shared = at.Shared();
  // O_NONBLOCK: a FIFO under the name must not hang the removal.
  const int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (shared ? O_NOFOLLOW : 0);
  for (int attempt = 0; attempt < kStaleRetries; ++attempt) {
    int fd = openat(at.Folder(), at.Name(), O_RDWR | common);
    if (fd >= 0) {
      if (!LockWhole(fd, F_WRLCK)) {
        const int err = errno;
        close(fd);
        SetError(error, LockError(err));
        return -1;
      }
    } else if (errno == EACCES || errno == EISDIR || errno == EROFS) {
      // A read-only file can still be removed from a writable folder: ask who holds it.
      fd = openat(at.Folder(), at.Name(), O_RDONLY | common);
      if (fd < 0) {
        SetError(error, ErrorForOpen(errno, path));
        return -1;
      }
      // A read lock keeps writers out until the removal is done; a reader holding it is
      // found by asking for the write lock.
      struct flock probe {};
      probe.l_type = F_WRLCK;
      probe.l_whence = SEEK_SET;
      if (!LockWhole(fd, F_RDLCK)) {
        const int err = errno;
        close(fd);
        SetError(error, LockError(err));
        return -1;
      }
      if (fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) {
        close(fd);
        SetError(error, kErrorSharingViolation);
        return -1;
      }
    } else {
      SetError(error, ErrorForOpen(errno, path));
      return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || (shared && !S_ISREG(st.st_mode))) {
      close(fd);
      SetError(error, kErrorAccessDenied);
      return -1;
    }
    if (NamesFile(at, st, shared ? AT_SYMLINK_NOFOLLOW : 0)) return fd;
    close(fd);
  }
  SetError(error, kErrorSharingViolation);
  return -1;
}

// The open system call of one attempt (below: see StillNamed). A creating open that finds
// no file creates it exclusively, so that *created tells whether this open made the file.
int OpenOnce(const std::string& path, const std::string* below, int oflags, unsigned flags,
             bool* created) {
  auto openOne = [&](int how, unsigned mode) {
    return below ? OpenBelowNetworkFolder(*below, how, mode) : open(path.c_str(), how, mode);
  };
  *created = false;
  if (!(flags & kModeCreate)) return openOne(oflags, 0);
  const int creating = oflags | O_CREAT | O_EXCL;
  if (flags & kModeCreateNew) {
    const int fd = openOne(creating, 0666);
    *created = fd >= 0;
    return fd;
  }
  for (int attempt = 0; attempt < kStaleRetries; ++attempt) {
    int fd = openOne(oflags, 0);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = openOne(creating, 0666);
    if (fd >= 0) {
      *created = true;
      return fd;
    }
    // Created by another program between the two opens: open that one.
    if (errno != EEXIST) return -1;
  }
  errno = EBUSY;
  return -1;
}

// Resolves a path for a removal, rename or folder creation; false with *error set.
bool ResolveFor(PathAt* at, const std::string& path, int* error) {
  if (path.empty()) {
    SetError(error, kErrorPathNotFound);
    return false;
  }
  if (at->Resolve(path)) return true;
  SetError(error, errno == EINVAL ? kErrorAccessDenied : ErrorForOpen(errno, path));
  return false;
}

}  // namespace

SharedFile::~SharedFile() { Close(); }

SharedFile::SharedFile(SharedFile&& other) noexcept
    : fd_(other.fd_),
      flags_(other.flags_),
      lengthAtOpen_(other.lengthAtOpen_),
      knownLength_(other.knownLength_),
      knownWriteTime_(other.knownWriteTime_),
      statusKnown_(other.statusKnown_),
      stampAtOpen_(other.stampAtOpen_),
      path_(std::move(other.path_)) {
  other.fd_ = -1;
}

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    flags_ = other.flags_;
    lengthAtOpen_ = other.lengthAtOpen_;
    knownLength_ = other.knownLength_;
    knownWriteTime_ = other.knownWriteTime_;
    statusKnown_ = other.statusKnown_;
    stampAtOpen_ = other.stampAtOpen_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

bool SharedFile::Open(const std::string& path, unsigned flags, int* error, MissingName missing) {
  Close();
  SetError(error, kErrorNone);
  if (path.empty()) {
    SetError(error, kErrorPathNotFound);
    return false;
  }
  const unsigned access = flags & 0x3;
  const unsigned share = flags & 0x70;
  const bool denyWriteReader = access == kModeRead && share == kShareDenyWrite;
  const bool create = (flags & kModeCreate) != 0;
  std::string below;
  const bool shared = PathBelowNetworkFolder(path, &below);
  const std::string* place = shared ? &below : nullptr;

  // O_NONBLOCK: a FIFO planted under a data file's name must not hang the open.
  int oflags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  oflags |= denyWriteReader ? O_RDONLY : O_RDWR;
  if (shared) oflags |= O_NOFOLLOW;
  const short lockType = denyWriteReader ? F_RDLCK : F_WRLCK;

  for (int attempt = 0; attempt < kStaleRetries; ++attempt) {
    bool created = false;
    int fd = OpenOnce(path, place, oflags, flags, &created);
    if (fd < 0) {
      if (error) {
        *error = errno == ENOENT && missing == MissingName::kAsFile ? kErrorFileNotFound
                                                                    : ErrorForOpen(errno, path);
      }
      return false;
    }
    if (!LockWhole(fd, lockType)) {
      const int err = errno;
      close(fd);
      SetError(error, LockError(err));
      return false;
    }
    if ((flags & kModeNeverReplaced) && !created && !(create && !(flags & kModeNoTruncate))) {
      fd_ = fd;
      flags_ = flags;
      lengthAtOpen_ = -1;
      statusKnown_ = false;
      stampAtOpen_ = FileStamp();
      path_ = path;
      return true;
    }
    // One fstat serves the type check, the identity check and the truncation.
    struct stat st;
    if (StatusOf(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      // Only regular files are data files: a folder would read as garbage of its length.
      close(fd);
      SetError(error, kErrorAccessDenied);
      return false;
    }
    if (!StillNamed(st, path, place)) {
      // Replaced or removed while we waited: never write through the stale descriptor.
      close(fd);
      if (flags & kModeCreateNew) {
        SetError(error, kErrorSharingViolation);
        return false;
      }
      continue;
    }
    int failed = 0;
    // A file this open created was empty when made: what it holds now another program wrote
    // between the create and the lock, and it stays.
    const bool truncate = create && !created && !(flags & kModeNoTruncate) && st.st_size > 0;
    if (truncate && ftruncate(fd, 0) != 0) {
      failed = errno;
    } else if (created && shared && (st.st_mode & 07777) != kSharedFileMode &&
               fchmod(fd, kSharedFileMode) != 0) {
      failed = errno;
    }
    if (failed) {
      close(fd);
      SetError(error, Win32ErrorFromErrno(failed));
      return false;
    }
    fd_ = fd;
    flags_ = flags;
    lengthAtOpen_ = truncate ? 0 : st.st_size;
    // A truncation changed the last-write time: the first call asks the file.
    knownLength_ = st.st_size;
    knownWriteTime_ = st.st_mtime;
    statusKnown_ = !truncate;
    stampAtOpen_ = truncate ? FileStamp() : FileStamp::Of(st);
    path_ = path;
    return true;
  }
  SetError(error, kErrorSharingViolation);
  return false;
}

void SharedFile::Close() {
  statusKnown_ = false;
  stampAtOpen_ = FileStamp();
  if (fd_ >= 0) {
    close(fd_);  // closing the description releases its OFD lock
    fd_ = -1;
  }
}

namespace {

// Repeats a read or write call (io(done) moves the bytes from offset done on) until count
// bytes are through, the end is reached (a read of 0) or an error other than EINTR comes.
// The bytes through, or -1 when an error came first.
template <class Io>
int64_t Transfer(size_t count, Io io) {
  size_t done = 0;
  while (done < count) {
    const ssize_t n = io(done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done ? static_cast<int64_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

}  // namespace

int64_t SharedFile::Read(void* buffer, size_t count) {
  if (fd_ < 0) return -1;
  char* out = static_cast<char*>(buffer);
  return Transfer(count, [&](size_t done) { return read(fd_, out + done, count - done); });
}

int64_t SharedFile::ReadAt(void* buffer, size_t count, int64_t offset) {
  if (fd_ < 0) return -1;
  char* out = static_cast<char*>(buffer);
  return Transfer(count, [&](size_t done) {
    return pread(fd_, out + done, count - done, offset + static_cast<int64_t>(done));
  });
}

bool SharedFile::Write(const void* buffer, size_t count) {
  if (fd_ < 0) return false;
  statusKnown_ = false;
  std::string translated;
  const char* data = static_cast<const char*>(buffer);
  if (flags_ & kTypeText) {
    // Text mode writes each line end as CR LF, as the text lists are stored.
    translated.reserve(count + count / 16);
    for (size_t i = 0; i < count; ++i) {
      if (data[i] == '\n') translated += '\r';
      translated += data[i];
    }
    data = translated.data();
    count = translated.size();
  }
  return Transfer(count, [&](size_t done) { return write(fd_, data + done, count - done); }) ==
         static_cast<int64_t>(count);
}

bool SharedFile::WriteAt(const void* buffer, size_t count, int64_t offset) {
  if (fd_ < 0) return false;
  statusKnown_ = false;
  const char* data = static_cast<const char*>(buffer);
  return Transfer(count, [&](size_t done) {
           return pwrite(fd_, data + done, count - done, offset + static_cast<int64_t>(done));
         }) == static_cast<int64_t>(count);
}

bool SharedFile::ReadAll(std::string* bytes) {
  bytes->clear();
  char chunk[65536];
  for (;;) {
    int64_t n = Read(chunk, sizeof chunk);
    if (n < 0) return false;
    if (n == 0) return true;
    bytes->append(chunk, static_cast<size_t>(n));
  }
}

bool SharedFile::SeekTo(int64_t offset) {
  return fd_ >= 0 && lseek(fd_, offset, SEEK_SET) == offset;
}

bool SharedFile::SeekToEnd() { return fd_ >= 0 && lseek(fd_, 0, SEEK_END) >= 0; }

int64_t SharedFile::Position() const { return fd_ >= 0 ? lseek(fd_, 0, SEEK_CUR) : -1; }

bool SharedFile::SetLength(int64_t length) {
  statusKnown_ = false;
  return fd_ >= 0 && ftruncate(fd_, length) == 0;
}

bool SharedFile::KnowStatus() const {
  if (fd_ < 0) return false;
  if (statusKnown_) return true;
  struct stat st;
  if (StatusOf(fd_, &st) != 0) return false;
  knownLength_ = st.st_size;
  knownWriteTime_ = st.st_mtime;
  statusKnown_ = true;
  return true;
}

int64_t SharedFile::Length() const { return KnowStatus() ? knownLength_ : -1; }

int64_t SharedFile::LastWriteTime() const { return KnowStatus() ? knownWriteTime_ : 0; }

bool DeleteSharedFile(const std::string& path, int* error) {
  SetError(error, kErrorNone);
  PathAt at;
  if (!ResolveFor(&at, path, error)) return false;
  int fd = HoldForRemoval(at, path, error);
  if (fd < 0) return false;
  bool ok = unlinkat(at.Folder(), at.Name(), 0) == 0;
  if (!ok) SetError(error, ErrorForOpen(errno, path));
  close(fd);
  return ok;
}

bool UmaskKeepsSharedFileMode() {
  const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[4096];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return false;
  text[n] = 0;
  const char* line = strstr(text, "\nUmask:");
  if (!line) return false;
  char* end = nullptr;
  const unsigned long mask = strtoul(line + 7, &end, 8);
  // Files are created asking for 0666.
  return end != line + 7 && (0666 & ~mask) == kSharedFileMode;
}

bool CreateFileWithBytes(const std::string& path, const std::string& bytes, int* error,
                         SharedModeAtCreate mode) {
  SetError(error, kErrorNone);
  if (path.empty()) {
    SetError(error, kErrorPathNotFound);
    return false;
  }
  std::string below;
  const bool shared = PathBelowNetworkFolder(path, &below);
  constexpr int kCreateNew = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;
  const int fd = shared ? OpenBelowNetworkFolder(below, kCreateNew, 0666)
                        : open(path.c_str(), kCreateNew, 0666);
  if (fd < 0) {
    SetError(error, errno == EEXIST ? kErrorFileExists : ErrorForOpen(errno, path));
    return false;
  }
  const bool setMode = shared && mode == SharedModeAtCreate::kSetMode;
  int failed = setMode && fchmod(fd, kSharedFileMode) != 0 ? errno : 0;
  if (!failed &&
      Transfer(bytes.size(), [&](size_t done) {
        return write(fd, bytes.data() + done, bytes.size() - done);
      }) != static_cast<int64_t>(bytes.size())) {
    failed = errno ? errno : EIO;
  }
  if (close(fd) != 0 && !failed) failed = errno;
  if (!failed) return true;
  UnlinkPath(path);
  SetError(error, Win32ErrorFromErrno(failed));
  return false;
}

bool DeleteHeldFile(const SharedFile& held, int* error) {
  SetError(error, kErrorNone);
  PathAt at;
  if (!held.IsOpen() || !ResolveFor(&at, held.Path(), error)) return false;
  struct stat st;
  if (fstat(held.Descriptor(), &st) != 0) {
    SetError(error, kErrorAccessDenied);
    return false;
  }
  if (!NamesFile(at, st, AT_SYMLINK_NOFOLLOW)) {
    SetError(error, kErrorFileNotFound);
    return false;
  }
  if (unlinkat(at.Folder(), at.Name(), 0) == 0) return true;
  SetError(error, ErrorForOpen(errno, held.Path()));
  return false;
}

bool RenameSharedFile(const std::string& from, const std::string& to, int* error) {
  SetError(error, kErrorNone);
  PathAt source, target;
  if (!ResolveFor(&source, from, error) || !ResolveFor(&target, to, error)) return false;
  int fd = HoldForRemoval(source, from, error);
  if (fd < 0) return false;
  bool ok = renameat2(source.Folder(), source.Name(), target.Folder(), target.Name(),
                      RENAME_NOREPLACE) == 0;
  if (!ok && errno == EINVAL) {
    // Filesystems without no-replace renames (some network shares): test, then rename.
    struct stat st;
    if (fstatat(target.Folder(), target.Name(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      errno = EEXIST;
    } else {
      ok = renameat(source.Folder(), source.Name(), target.Folder(), target.Name()) == 0;
    }
  }
  if (!ok) SetError(error, errno == EEXIST ? kErrorAlreadyExists : ErrorForOpen(errno, to));
  close(fd);
  return ok;
}

bool ReplaceFileAtomically(const std::string& source, const std::string& target, int* error) {
  SetError(error, kErrorNone);
  PathAt from, to;
  if (!ResolveFor(&from, source, error) || !ResolveFor(&to, target, error)) return false;
  if (renameat(from.Folder(), from.Name(), to.Folder(), to.Name()) == 0) return true;
  SetError(error, ErrorForOpen(errno, target));
  return false;
}

bool CreateSharedFolder(const std::string& path, int* error) {
  SetError(error, kErrorNone);
  PathAt at;
  if (!ResolveFor(&at, path, error)) return false;
  const bool shared = at.Shared();
  if (mkdirat(at.Folder(), at.Name(), shared ? kSharedFolderMode : 0777) != 0) {
    SetError(error, errno == EEXIST ? kErrorAlreadyExists : ErrorForOpen(errno, path));
    return false;
  }
  if (!shared) return true;
  // Through a descriptor of the folder just made: a link put in its place meanwhile is
  // refused, never followed.
  const int fd = openat(at.Folder(), at.Name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  bool ok = fd >= 0 && fstat(fd, &st) == 0 &&
            ((st.st_mode & 07777) == kSharedFolderMode || fchmod(fd, kSharedFolderMode) == 0);
  if (!ok) SetError(error, kErrorAccessDenied);
  if (fd >= 0) close(fd);
  return ok;
}

bool StatPath(const std::string& path, struct stat* st) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  PathAt at;
  if (!at.Resolve(path)) return false;
  return fstatat(at.Folder(), at.Name(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

int64_t FileLastWriteTime(const std::string& path) {
  struct stat st;
  if (path.empty()) return 0;
  if (IsInNetworkFolder(path) ? !StatPath(path, &st) : stat(path.c_str(), &st) != 0) return 0;
  return st.st_mtime;
}

bool SetFileLastWriteTime(const std::string& path, int64_t seconds) {
  PathAt at;
  if (path.empty() || !at.Resolve(path)) return false;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  return utimensat(at.Folder(), at.Name(), times, at.Shared() ? AT_SYMLINK_NOFOLLOW : 0) == 0;
}

}  // namespace qor
