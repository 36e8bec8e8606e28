#pragma once

#include <memory>
#include <string>

// The settings files' bytes as last read, kept while the file's stamp stays: a program reads
// many settings at its start and then one at a time, and each read of the file on a share is
// four round trips where a status call is one. Writes replace the file, which changes its
// stamp; a file changed too recently to trust its stamp is read again at every look.
namespace qor {

class SettingsFileCache {
 public:
  // The whole file, nullptr when it cannot be read.
  static std::shared_ptr<const std::string> Read(const std::string& path);
};

}  // namespace qor
