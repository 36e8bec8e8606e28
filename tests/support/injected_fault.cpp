/*
 * Defines write, fsync, rename and their relatives over the C library's own, so that calls on
 * chosen files can fail on demand. InjectedFault puts the path prefix, the kinds of call and the
 * error into environment variables; each wrapper works out the path it is about to touch, asks
 * Faulty, and either returns -1 with errno set or passes the call on through Next. The environment
 * is the only link between the two halves, so the settings are read afresh at each call.
 */
#include "support/injected_fault.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>

namespace qor::test {
namespace {

constexpr char kPathVariable[] = "QOR_FAULT_PATH";
constexpr char kCallsVariable[] = "QOR_FAULT_CALLS";
constexpr char kErrorVariable[] = "QOR_FAULT_ERROR";

const char* ErrorText(FaultError error) {
  switch (error) {
    case FaultError::kNoSpace:
      return "ENOSPC";
    case FaultError::kIo:
      return "EIO";
    case FaultError::kKill:
      return "kill";
  }
  return "ENOSPC";
}

// The path a descriptor names ("" when unknown); no allocation, the interposers run inside
// any call of the program.
bool DescriptorPath(int fd, char* path, size_t size) {
  char link[40];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  // readlink writes no terminator, so one byte is held back for it: at most 4095 bytes of path fit
  // the callers' 4096.
  const ssize_t n = readlink(link, path, size - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return true;
}

// Makes a rename's name absolute: an absolute name ignores dirfd, and "b" with dirfd open on
// /tmp/a gives "/tmp/a/b". False when the result would be cut off. Dots and links in the name stay
// as given, so the prefix is matched against the spelling used in the call.
bool NamePath(int dirfd, const char* name, char* path, size_t size) {
  if (!name) return false;
  if (name[0] == '/' || dirfd == AT_FDCWD) {
    if (name[0] == '/') return snprintf(path, size, "%s", name) < static_cast<int>(size);
    if (!getcwd(path, size)) return false;
  } else if (!DescriptorPath(dirfd, path, size)) {
    return false;
  }
  const size_t used = strlen(path);
  return snprintf(path + used, size - used, "/%s", name) < static_cast<int>(size - used);
}

// Whether the call of this kind on path is to fail; sets errno (or ends the process).
bool Faulty(FaultCall kind, const char* path) {
  const char* prefix = getenv(kPathVariable);
  // A plain byte comparison: the prefix "/tmp/a" covers "/tmp/a/b" and also "/tmp/ab".
  if (!prefix || !*prefix || !path || strncmp(path, prefix, strlen(prefix)) != 0) return false;
  const char* calls = getenv(kCallsVariable);
  // The kinds are bits: write and rename together give "5", and a flush (2) then passes, since 5 &
  // 2 is 0. With no mask set, every kind fails.
  if (calls && (strtoul(calls, nullptr, 10) & static_cast<unsigned>(kind)) == 0) return false;
  const char* error = getenv(kErrorVariable);
  if (error && strcmp(error, "kill") == 0) raise(SIGKILL);
  errno = error && strcmp(error, "EIO") == 0 ? EIO : ENOSPC;
  return true;
}

bool FaultyDescriptor(FaultCall kind, int fd) {
  if (!getenv(kPathVariable)) return false;
  char path[4096];
  return DescriptorPath(fd, path, sizeof path) && Faulty(kind, path);
}

bool FaultyName(int dirfd, const char* name) {
  if (!getenv(kPathVariable)) return false;
  char path[4096];
  return NamePath(dirfd, name, path, sizeof path) && Faulty(FaultCall::kRename, path);
}

template <class Function>
Function Next(const char* name) {
  // RTLD_NEXT looks past this object for the following definition, normally the C library's; a
  // default lookup could return the wrapper itself, which would then call itself without end.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Keep one instance alive at a time: the settings are single variables of the whole process, and
// the destructor unsets them instead of bringing back earlier ones. Only LD_PRELOAD is saved and
// restored.
InjectedFault::InjectedFault(const std::string& pathPrefix, FaultCall calls, FaultError error) {
  if (const char* preload = getenv("LD_PRELOAD")) {
    hadPreload_ = true;
    preload_ = preload;
  }
  setenv(kPathVariable, pathPrefix.c_str(), 1);
  setenv(kCallsVariable, std::to_string(static_cast<unsigned>(calls)).c_str(), 1);
  setenv(kErrorVariable, ErrorText(error), 1);
  setenv("LD_PRELOAD", QOR_FAULT_SHIM_PATH, 1);
}

InjectedFault::~InjectedFault() {
  for (const char* name : {kPathVariable, kCallsVariable, kErrorVariable}) unsetenv(name);
  if (hadPreload_) {
    setenv("LD_PRELOAD", preload_.c_str(), 1);
  } else {
    unsetenv("LD_PRELOAD");
  }
}

}  // namespace qor::test

using qor::test::FaultCall;
using qor::test::FaultyDescriptor;
using qor::test::FaultyName;
using qor::test::Next;

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (FaultyDescriptor(FaultCall::kWrite, fd)) return -1;
  return next(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (FaultyDescriptor(FaultCall::kWrite, fd)) return -1;
  return next(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  if (FaultyDescriptor(FaultCall::kWrite, fd)) return -1;
  return next(fd, buffer, count, offset);
}

int fsync(int fd) {
  static auto next = Next<int (*)(int)>("fsync");
  if (FaultyDescriptor(FaultCall::kFlush, fd)) return -1;
  return next(fd);
}

int fdatasync(int fd) {
  static auto next = Next<int (*)(int)>("fdatasync");
  if (FaultyDescriptor(FaultCall::kFlush, fd)) return -1;
  return next(fd);
}

int rename(const char* from, const char* to) noexcept {
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  // One matching end is enough. The check comes before the real call, so a rename failed here
  // leaves both names as they were.
  if (FaultyName(AT_FDCWD, from) || FaultyName(AT_FDCWD, to)) return -1;
  return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
  static auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (FaultyName(fromDir, from) || FaultyName(toDir, to)) return -1;
  return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
  static auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (FaultyName(fromDir, from) || FaultyName(toDir, to)) return -1;
  return next(fromDir, from, toDir, to, flags);
}

}  // extern "C"
