// Counts the system calls that touch one folder (the network folder of a benchmark): each
// one there is a round trip on a share. Loaded with LD_PRELOAD into a program, or into the
// benchmark itself; neutral to how the suite makes its calls.
//
// QOR_COUNT_ROOT: the folder (as the program names it); calls on paths under it and on
// descriptors opened under it are counted. QOR_COUNT_FILE: a file of sizeof(QorCallCounts)
// zero bytes that holds the counts while the program runs. qor_call_counts() hands them to a
// benchmark in the same process.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "call_counts.h"

namespace {

// Descriptors from this number up are never marked, so calls through them are passed on without
// being counted.
constexpr int kMaxFd = 65536;
// One flag per descriptor number: set when it was opened under the root, looked up by the calls
// that get only a descriptor. The flags are atomic because threads of the program open and close
// at the same time.
std::atomic<bool> tracked[kMaxFd];
QorCallCounts local;
// In the file QOR_COUNT_FILE when one is named, so that a benchmark reads a program's counts
// while it runs, else in this process.
QorCallCounts* live = &local;
// The folder being counted, without trailing slashes. A rootLength of zero means that no path
// matches.
char root[4096];
size_t rootLength = 0;

// Compares text only and resolves neither links nor relative paths. The character after the prefix
// must be a slash or the end: with the root /tmp/net, /tmp/net/a matches and /tmp/network does
// not.
bool Under(const char* path) {
  if (rootLength == 0 || !path) return false;
  return strncmp(path, root, rootLength) == 0 && (path[rootLength] == '/' || path[rootLength] == 0);
}
bool Tracked(int fd) { return fd >= 0 && fd < kMaxFd && tracked[fd].load(std::memory_order_relaxed); }
void Track(int fd, bool on) {
  if (fd >= 0 && fd < kMaxFd) tracked[fd].store(on, std::memory_order_relaxed);
}
// A path relative to a tracked folder descriptor, or an absolute one under the root.
bool UnderAt(int dirfd, const char* path) {
  // An absolute path makes the system ignore the folder descriptor, so the path alone decides here
  // too.
  if (path && path[0] == '/') return Under(path);
  return Tracked(dirfd);
}

// Finds the definition that follows this library's own in lookup order, normally the C library's.
// Calling the function by its plain name would lead back into the wrapper. F must match the real
// signature, as the cast checks nothing.
template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// An atomic builtin on a plain long keeps the struct usable from C and in a mapped file, while
// increments from several threads are not lost.
void Count(long& field) { __atomic_add_fetch(&field, 1, __ATOMIC_RELAXED); }

void SetRoot(const char* r) {
  // The length goes to zero first, so that Under matches nothing while the root is being
  // rewritten. A null folder, or one that does not fit in the buffer with its terminator, ends
  // here with no root set.
  rootLength = 0;
  if (!r || strlen(r) >= sizeof root) return;
  strcpy(root, r);
  // "/tmp/net//" becomes "/tmp/net", since Under expects the separator right after the root. A
  // lone "/" is kept.
  size_t length = strlen(root);
  while (length > 1 && root[length - 1] == '/') root[--length] = 0;
  // The length must be set before the scan below, which asks Under about each open descriptor.
  rootLength = length;
  // Descriptors opened before counting began (the network folder's own, held for the *at
  // calls) count from now on too.
  for (int fd = 0; fd < kMaxFd; ++fd) Track(fd, false);
  // Takes the real opendir directly, past the wrapper at the end of this file.
  DIR* open = Next<DIR* (*)(const char*)>("opendir")("/proc/self/fd");
  if (!open) return;
  while (const dirent* entry = readdir(open)) {
    // The entries "." and ".." turn into 0, which merely looks at descriptor 0 again.
    const int fd = atoi(entry->d_name);
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink adds no terminator, so one byte is kept free for it. Pipes and sockets give names
    // such as "pipe:[123]", which do not match an absolute root.
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = 0;
    if (Under(target)) Track(fd, true);
  }
  closedir(open);
}

// Runs when the library is loaded, before main. With neither variable set, nothing is counted
// until qor_count_calls_under names a folder, and the counts stay in this process.
__attribute__((constructor)) void Start() {
  SetRoot(getenv("QOR_COUNT_ROOT"));
  const char* file = getenv("QOR_COUNT_FILE");
  if (!file) return;
  // This reaches the syscall wrapper below, which passes openat and close on by number without
  // counting or marking, so the counter's own file leaves no trace in the figures.
  const int fd = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, file, O_RDWR | O_CLOEXEC));
  if (fd < 0) return;
  // The shared mapping lets another process read the counts as they grow, and it stays valid after
  // the descriptor is closed. The file must already have the struct's full size. If opening or
  // mapping fails, the counts stay in local.
  void* shared = mmap(nullptr, sizeof(QorCallCounts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::syscall(SYS_close, fd);
  if (shared != MAP_FAILED) live = static_cast<QorCallCounts*>(shared);
}

// Writes the flag in both directions: a reused number may still carry the mark of an earlier file,
// and an open outside the root has to clear it. A failed open changes no flag.
int Opened(int fd, bool counted) {
  if (fd >= 0) Track(fd, counted);
  return fd;
}

// Callers pass a mode only when a file may be created, so it is read only then. O_TMPFILE shares a
// bit with O_DIRECTORY, hence the comparison of all its bits: opening a plain folder must not look
// like creating a file.
mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

// Returns the mapped file's counts when there is one, else those of this process. Callers may
// write through the pointer, for example to zero the counts between two actions.
QorCallCounts* qor_call_counts() { return live; }
void qor_count_calls_under(const char* folder) { SetRoot(folder); }

// The real function is looked up once, on the first call. The open is counted before it runs, so a
// failed one counts as well, as it still cost a round trip; only a successful one marks its
// descriptor for the later reads, writes and close.
#define QOR_OPEN(name)                                                         \
  int name(const char* path, int flags, ...) {                                 \
    va_list args;                                                              \
    va_start(args, flags);                                                     \
    const mode_t mode = ModeOf(flags, args);                                   \
    va_end(args);                                                              \
    static auto next = Next<int (*)(const char*, int, ...)>(#name);            \
    const bool counted = Under(path);                                          \
    if (counted) Count(live->open);                                           \
    return Opened(next(path, flags, mode), counted);                           \
  }
// Programs built for large files call the names ending in 64, which are symbols of their own and
// need their own wrappers.
QOR_OPEN(open)
QOR_OPEN(open64)

#define QOR_OPENAT(name)                                                       \
  int name(int dirfd, const char* path, int flags, ...) {                      \
    va_list args;                                                              \
    va_start(args, flags);                                                     \
    const mode_t mode = ModeOf(flags, args);                                   \
    va_end(args);                                                              \
    static auto next = Next<int (*)(int, const char*, int, ...)>(#name);       \
    const bool counted = UnderAt(dirfd, path);                                 \
    if (counted) Count(live->open);                                           \
    return Opened(next(dirfd, path, flags, mode), counted);                    \
  }
QOR_OPENAT(openat)
QOR_OPENAT(openat64)

FILE* fopen(const char* path, const char* mode) {
  static auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
  if (Under(path)) Count(live->open);
  FILE* f = next(path, mode);
  // Marks the stream's descriptor, so that calls made on it directly are counted. A failed open
  // has been counted but has no descriptor to mark.
  if (f && Under(path)) Track(fileno(f), true);
  return f;
}
// Goes through the wrapper above, which does the counting and marking.
FILE* fopen64(const char* path, const char* mode) { return fopen(path, mode); }

// The signature serves both as the parameter list and as the type of the real function, and call
// repeats the arguments. The first parameter must be named path, because the test uses that name.
#define QOR_PATH_CALL(name, field, signature, call)                            \
  int name signature {                                                         \
    static auto next = Next<int(*) signature>(#name);                          \
    if (Under(path)) Count(live->field);                                      \
    return next call;                                                          \
  }
// The second argument picks the counter: access counts as a stat and rmdir as an unlink, while
// mkdir, chmod and truncate by path go to other.
QOR_PATH_CALL(stat, stat, (const char* path, struct stat* st), (path, st))
QOR_PATH_CALL(lstat, stat, (const char* path, struct stat* st), (path, st))
QOR_PATH_CALL(stat64, stat, (const char* path, struct stat64* st), (path, st))
QOR_PATH_CALL(lstat64, stat, (const char* path, struct stat64* st), (path, st))
QOR_PATH_CALL(access, stat, (const char* path, int mode), (path, mode))
QOR_PATH_CALL(unlink, unlink, (const char* path), (path))
QOR_PATH_CALL(rmdir, unlink, (const char* path), (path))
QOR_PATH_CALL(mkdir, other, (const char* path, mode_t mode), (path, mode))
QOR_PATH_CALL(chmod, other, (const char* path, mode_t mode), (path, mode))
QOR_PATH_CALL(truncate, other, (const char* path, off_t length), (path, length))

int fstatat(int dirfd, const char* path, struct stat* st, int flags) {
  static auto next = Next<int (*)(int, const char*, struct stat*, int)>("fstatat");
  // With an empty path the call is about the descriptor itself, as when fstat is made through
  // fstatat, so the descriptor's own flag decides.
  if ((path && path[0]) ? UnderAt(dirfd, path) : Tracked(dirfd)) Count(live->stat);
  return next(dirfd, path, st, flags);
}
int fstatat64(int dirfd, const char* path, struct stat64* st, int flags) {
  static auto next = Next<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
  if ((path && path[0]) ? UnderAt(dirfd, path) : Tracked(dirfd)) Count(live->stat);
  return next(dirfd, path, st, flags);
}
int statx(int dirfd, const char* path, int flags, unsigned mask, struct statx* st) {
  static auto next = Next<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
  // Handles an empty path as fstatat does.
  if ((path && path[0]) ? UnderAt(dirfd, path) : Tracked(dirfd)) Count(live->stat);
  return next(dirfd, path, flags, mask, st);
}
int faccessat(int dirfd, const char* path, int mode, int flags) {
  static auto next = Next<int (*)(int, const char*, int, int)>("faccessat");
  if (UnderAt(dirfd, path)) Count(live->stat);
  return next(dirfd, path, mode, flags);
}
int unlinkat(int dirfd, const char* path, int flags) {
  static auto next = Next<int (*)(int, const char*, int)>("unlinkat");
  // Covers files and folders alike, since unlinkat with AT_REMOVEDIR takes the place of rmdir.
  if (UnderAt(dirfd, path)) Count(live->unlink);
  return next(dirfd, path, flags);
}
int mkdirat(int dirfd, const char* path, mode_t mode) {
  static auto next = Next<int (*)(int, const char*, mode_t)>("mkdirat");
  if (UnderAt(dirfd, path)) Count(live->other);
  return next(dirfd, path, mode);
}
int rename(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  // One end under the root is enough, so moves into and out of the folder count. With both ends
  // inside it is still one call and counts once.
  if (Under(from) || Under(to)) Count(live->rename);
  return next(from, to);
}
int renameat(int fromfd, const char* from, int tofd, const char* to) {
  static auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (UnderAt(fromfd, from) || UnderAt(tofd, to)) Count(live->rename);
  return next(fromfd, from, tofd, to);
}
int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
  static auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (UnderAt(fromfd, from) || UnderAt(tofd, to)) Count(live->rename);
  return next(fromfd, from, tofd, to, flags);
}
int link(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("link");
  // Making a hard link is counted with the renames, under the same either-end rule.
  if (Under(from) || Under(to)) Count(live->rename);
  return next(from, to);
}
int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  static auto next = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (UnderAt(fromfd, from) || UnderAt(tofd, to)) Count(live->rename);
  return next(fromfd, from, tofd, to, flags);
}

// openat2 has no C library wrapper: it comes through syscall(), and so may a plain fstat
// that skips the C library's fstatat.
long syscall(long number, ...) {
  va_list args;
  va_start(args, number);
  long a[6];
  // A Linux system call takes at most six arguments. All six are handed on, and the kernel uses
  // those that the number calls for.
  for (long& value : a) value = va_arg(args, long);
  va_end(args);
  static auto next = Next<long (*)(long, ...)>("syscall");
#ifdef SYS_openat2
  // The first two arguments are the folder descriptor and the path, so the rule of openat applies,
  // and the new descriptor is marked the same way for later calls.
  if (number == SYS_openat2) {
    const bool counted = UnderAt(static_cast<int>(a[0]), reinterpret_cast<const char*>(a[1]));
    if (counted) Count(live->open);
    const long fd = next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
    if (fd >= 0) Track(static_cast<int>(fd), counted);
    return fd;
  }
#endif
#ifdef SYS_fstat
  // Besides openat2, only fstat is counted here; other numbers pass through without a count.
  if (number == SYS_fstat && Tracked(static_cast<int>(a[0]))) Count(live->stat);
#endif
  return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

// Each signature must name its descriptor fd, as the test relies on it. The call is counted before
// it is made, so a failing one counts too.
#define QOR_FD_CALL(name, field, result, signature, call)                      \
  result name signature {                                                      \
    static auto next = Next<result(*) signature>(#name);                       \
    if (Tracked(fd)) Count(live->field);                                      \
    return next call;                                                          \
  }
// The field argument sorts the calls: ftruncate counts as a write and flock as a lock, while
// fsync, fchmod and futimens go to other.
QOR_FD_CALL(fstat, stat, int, (int fd, struct stat* st), (fd, st))
QOR_FD_CALL(fstat64, stat, int, (int fd, struct stat64* st), (fd, st))
QOR_FD_CALL(write, write, ssize_t, (int fd, const void* buffer, size_t count), (fd, buffer, count))
QOR_FD_CALL(pwrite, write, ssize_t, (int fd, const void* buffer, size_t count, off_t at), (fd, buffer, count, at))
QOR_FD_CALL(pwrite64, write, ssize_t, (int fd, const void* buffer, size_t count, off64_t at), (fd, buffer, count, at))
QOR_FD_CALL(ftruncate, write, int, (int fd, off_t length), (fd, length))
QOR_FD_CALL(ftruncate64, write, int, (int fd, off64_t length), (fd, length))
QOR_FD_CALL(fsync, other, int, (int fd), (fd))
QOR_FD_CALL(fdatasync, other, int, (int fd), (fd))
QOR_FD_CALL(fchmod, other, int, (int fd, mode_t mode), (fd, mode))
QOR_FD_CALL(flock, lock, int, (int fd, int operation), (fd, operation))
QOR_FD_CALL(futimens, other, int, (int fd, const struct timespec* times), (fd, times))

#define QOR_READ_CALL(name, signature, call)                                   \
  ssize_t name signature {                                                     \
    static auto next = Next<ssize_t(*) signature>(#name);                      \
    const ssize_t n = next call;                                               \
    if (Tracked(fd)) {                                                         \
      Count(live->read);                                                      \
      if (n > 0) __atomic_add_fetch(&live->bytesRead, n, __ATOMIC_RELAXED);   \
    }                                                                          \
    return n;                                                                  \
  }
QOR_READ_CALL(read, (int fd, void* buffer, size_t count), (fd, buffer, count))
QOR_READ_CALL(pread, (int fd, void* buffer, size_t count, off_t at), (fd, buffer, count, at))
QOR_READ_CALL(pread64, (int fd, void* buffer, size_t count, off64_t at), (fd, buffer, count, at))

int close(int fd) {
  static auto next = Next<int (*)(int)>("close");
  if (Tracked(fd)) {
    Count(live->close);
    // The mark is cleared before the real close. Once the number is free, another thread may get
    // it for a new file, and clearing it afterwards would wipe out that file's mark.
    Track(fd, false);
  }
  return next(fd);
}

// Only the lock commands are counted, both the per-process and the open-file-description kind;
// others, such as reading descriptor flags, stay local. A duplicate made with F_DUPFD takes over
// the flag of its source, so calls through either number count.
#define QOR_FCNTL(name)                                                        \
  int name(int fd, int command, ...) {                                         \
    va_list args;                                                              \
    va_start(args, command);                                                   \
    void* argument = va_arg(args, void*);                                      \
    va_end(args);                                                              \
    static auto next = Next<int (*)(int, int, ...)>(#name);                    \
    if (Tracked(fd)) {                                                         \
      const bool isLock = command == F_SETLK || command == F_SETLKW ||         \
                          command == F_GETLK || command == F_OFD_SETLK ||      \
                          command == F_OFD_SETLKW || command == F_OFD_GETLK;   \
      if (isLock) Count(live->lock);                                          \
    }                                                                          \
    const int result = next(fd, command, argument);                            \
    if (result >= 0 && (command == F_DUPFD || command == F_DUPFD_CLOEXEC))     \
      Track(result, Tracked(fd));                                              \
    return result;                                                             \
  }
QOR_FCNTL(fcntl)
QOR_FCNTL(fcntl64)

DIR* opendir(const char* path) {
  static auto next = Next<DIR* (*)(const char*)>("opendir");
  // Only the opening is counted. The descriptor inside the returned stream is not marked, so
  // listing and closing the folder add nothing through it.
  if (Under(path)) Count(live->open);
  return next(path);
}

}  // extern "C"
