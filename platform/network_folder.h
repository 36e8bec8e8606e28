#pragma once

#include <string>
#include <string_view>

// The network folder of the running program. Every user of the share writes below it, so
// nothing there follows a symbolic link, and what the suite creates there stays writable
// for the share's group whatever the creator's umask.
namespace qor {

// Mode of a file the suite creates inside the network folder.
inline constexpr unsigned kSharedFileMode = 0664;
// Mode of a folder it creates there: the setgid bit keeps the share's group.
inline constexpr unsigned kSharedFolderMode = 02775;

// Set once the program knows it (NetDir, or the folder above UserFolder); "" means none:
// every path is then a local one. The folder itself may be a link (a mount point may be):
// it is resolved once, and what lies below it is reached from that folder's descriptor.
void SetNetworkFolder(std::string_view folder);
const std::string& NetworkFolder();

// The network folder's descriptor, opened at the first use after SetNetworkFolder; -1
// when none is set or it cannot be opened (it is tried again at the next use).
int NetworkFolderDescriptor();

// True where the network folder lies on a network file system (NFS, SMB), whose client
// keeps a file replaced while open under another name.
bool NetworkFolderIsRemote();

// For a path written below the network folder (as set, or as its link resolves), the part
// below it ("." for the folder itself), else nullopt-like false.
bool PathBelowNetworkFolder(std::string_view path, std::string* below);

// True for a path written below the network folder while that folder can be reached: what
// it names is then reached only through PathAt (platform/path_at.h), which never leaves the
// folder, so the share's modes are never given to a file outside it.
bool IsInNetworkFolder(std::string_view path);

}  // namespace qor
