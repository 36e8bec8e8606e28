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
// every path is then a local one.
void SetNetworkFolder(std::string_view folder);
const std::string& NetworkFolder();

// True for the network folder itself and every path below it (compared as written).
bool IsInNetworkFolder(std::string_view path);

}  // namespace qor
