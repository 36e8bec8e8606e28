#pragma once

#include <string>
#include <vector>

// The rows of the about box: every program file of a folder that carries the suite's version
// block, in ascending order of file name.
namespace qor {

struct VersionListRow {
  std::string fileName;     // without folder
  std::string description;  // FileDescription
  std::string version;      // FileVersion
  bool operator==(const VersionListRow&) const = default;
};

// Regular executable files of folder whose block names the product "ＭＯＲＵＫＡ" exactly.
std::vector<VersionListRow> ListSuitePrograms(const std::string& folder);

}  // namespace qor
