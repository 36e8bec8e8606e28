/*
 * Works out the folders the program uses from the environment and the running executable. Only
 * RuntimeFolder creates or changes anything on disk, and it alone can return an empty path, which
 * callers must check for.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace qor {
namespace {

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// Keeps a lone "/", so the root does not become an empty path; "/a//" becomes "/a".
std::string StripTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string MachineSettingsFolder() {
  if (const char* dir = std::getenv("QOR_WINDIR"); dir && *dir) {
    return StripTrailingSeparator(dir);
  }
  std::string config = EnvOr("XDG_CONFIG_HOME", EnvOr("HOME", "/tmp") + "/.config");
  return StripTrailingSeparator(config) + "/moruka";
}

std::string RuntimeFolder() {
  std::string folder;
  if (const char* dir = std::getenv("QOR_RUNDIR"); dir && *dir) {
    folder = StripTrailingSeparator(dir);
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg) {
    folder = StripTrailingSeparator(xdg) + "/moruka";
  } else {
    folder = "/tmp/moruka-" + std::to_string(getuid());
  }
  // The result is ignored because the folder may already exist; the lstat below decides. Only the
  // last level is made, so a missing parent ends in an empty result.
  mkdir(folder.c_str(), 0700);
  // The fallback name in /tmp is predictable: a folder (or link) that someone else put
  // there first is never used.
  struct stat st;
  // lstat looks at a link itself, not its target, so a link fails the directory test.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) {
    return {};
  }
  if ((st.st_mode & 07777) != 0700 && chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

}  // namespace qor
