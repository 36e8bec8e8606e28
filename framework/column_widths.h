#pragma once

#include <string>
#include <vector>

// List column widths in the user settings: keys name + "%02d" of the column ("BbsPosi00", …).
namespace qor {

std::string ColumnWidthKey(const std::string& name, int column);

std::vector<int> LoadColumnWidths(const std::string& file, const std::string& section,
                                  const std::string& name, int count, int defaultWidth = 100);

void SaveColumnWidths(const std::string& file, const std::string& section,
                      const std::string& name, const std::vector<int>& widths);

}  // namespace qor
