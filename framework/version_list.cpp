/*
 * Lists the suite's programs in a folder: directory entries are narrowed down by file type and
 * execute permission, then by the product name in their version block. A folder that cannot be
 * opened gives an empty list.
 */
#include "framework/version_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "framework/file_version_info.h"
#include "framework/program_table.h"

namespace qor {

std::vector<VersionListRow> ListSuitePrograms(const std::string& folder) {
  std::vector<VersionListRow> rows;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return rows;
  while (dirent* entry = readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = folder + "/" + name;
    struct stat st {};
    // stat follows symbolic links, so a link to a program is listed under the link's name. One
    // execute bit is enough, whether for owner, group or others.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & 0111)) continue;
    CFileVersionInfo info;
    if (!info.Load(path) || info.GetProductName() != kProductName) continue;
    rows.push_back({name, info.GetFileDescription(), info.GetFileVersion()});
  }
  // readdir returns entries in no defined order.
  std::sort(rows.begin(), rows.end(),
            [](const VersionListRow& a, const VersionListRow& b) { return a.fileName < b.fileName; });
  return rows;
}

}  // namespace qor
