#pragma once

#include <string>
#include <vector>

// The entries of one folder, read through a descriptor of it: below the network folder the
// folder is reached with no link on the way (platform/path_at.h), and an entry's kind is its
// own, never that of what a link names.
namespace qor {

struct FolderEntry {
  std::string name;
  bool regular = false;  // a regular file (no link)
  bool folder = false;   // a folder (no link)
};

// The entries other than "." and "..", in the order the file system gives. False (and no
// entries) when the folder cannot be opened or read.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>* entries);

}  // namespace qor
