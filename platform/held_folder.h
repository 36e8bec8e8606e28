#pragma once

#include <memory>
#include <string>

#include "platform/file_stamp.h"

// A folder kept open for repeated looks at the files in it: below the network folder each
// link-proof look would first open the folder (three calls, three round trips on a share),
// a look through the held folder is one status call.
namespace qor {

class PathAt;

class HeldFolder {
 public:
  explicit HeldFolder(std::string folder);
  ~HeldFolder();
  HeldFolder(HeldFolder&&) noexcept;
  HeldFolder& operator=(HeldFolder&&) noexcept;

  // The stamp of the regular file name in the folder, never through a link. The folder is
  // opened at the first look and held; one that cannot be opened is tried again next time.
  // Drop the holder when the folder may have been made anew.
  FileStamp Stamp(const std::string& name);

  const std::string& Path() const { return folder_; }

 private:
  std::string folder_;
  std::unique_ptr<PathAt> at_;
};

}  // namespace qor
