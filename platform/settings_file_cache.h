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
  // The file is read again at the next look (this process replaced it).
  static void Forget(const std::string& path);

  // While one lives on a thread, the reads of that thread are one action: a file looked at
  // once in it is taken from memory without another status call (a program's start reads
  // a dozen settings of one file within milliseconds). What another program writes
  // meanwhile shows at the next read after the burst; this process's own replacements
  // show at once.
  class Burst {
   public:
    Burst();
    ~Burst();
    Burst(const Burst&) = delete;
    Burst& operator=(const Burst&) = delete;
  };
};

}  // namespace qor
