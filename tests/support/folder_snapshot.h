#pragma once

#include <map>
#include <string>

// Everything below a folder, taken without following any link: each entry's relative name
// with its kind, mode, owner and bytes (a link: its target). Two snapshots compare equal only
// when nothing below the folder was created, removed, written, re-moded or re-linked.
namespace qor::test {

std::map<std::string, std::string> FolderSnapshot(const std::string& folder);

// An outside folder with a colleague's private files in it (mode 0600: a settings file, a
// list and a folder with one more) for a link planted in the share to lead to.
void WritePrivateFolder(const std::string& folder, const std::map<std::string, std::string>& files);

}  // namespace qor::test
