#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "platform/file_stamp.h"

struct stat;

// A folder kept open for repeated looks at the files in it: below the network folder each
// link-proof look would first open the folder (three calls, three round trips on a share),
// a look through the held folder is one status call.
namespace qor {

class PathAt;

class HeldFolder {
 public:
  // Whether a look that finds nothing asks if the held folder is still linked (one more
  // call): at every miss, for a holder whose looks mostly find their file; at most once a
  // minute, for a long-lived poll whose looks mostly find nothing (a folder restored while
  // it runs is taken up within a minute).
  enum class Recheck { kOnMiss, kOnMissEveryMinute };

  explicit HeldFolder(std::string folder, Recheck recheck = Recheck::kOnMiss);
  ~HeldFolder();
  HeldFolder(HeldFolder&&) noexcept;
  HeldFolder& operator=(HeldFolder&&) noexcept;

  // The stamp of the regular file name in the folder, never through a link. The folder is
  // opened at the first look and held; one that cannot be opened is tried again next time.
  // With kOnMiss, a folder removed since it was opened is opened again at the next look
  // that finds nothing in it.
  FileStamp Stamp(const std::string& name);
  // Whether an entry of any kind (a link too, never followed) stands under name.
  bool HasEntry(const std::string& name);

  const std::string& Path() const { return folder_; }

 private:
  // The entry's status; false with errno set.
  bool Look(const std::string& name, struct stat* st);

  // Whether this miss may ask after the held folder.
  bool MayRecheck();

  std::string folder_;
  Recheck recheck_;
  std::time_t lastRecheck_ = 0;
  std::unique_ptr<PathAt> at_;
};

}  // namespace qor
