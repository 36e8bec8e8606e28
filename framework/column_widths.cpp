/*
 * Keeps list column widths as numbered integer keys in a settings file. Loading and saving build
 * the key the same way, so widths come back to the same column position.
 */
#include "framework/column_widths.h"

#include <cstdio>

#include "platform/profile_string.h"

namespace qor {

std::string ColumnWidthKey(const std::string& name, int column) {
  char number[16];
  // Two digits are a minimum: column 7 gives "07", column 100 gives "100".
  std::snprintf(number, sizeof number, "%02d", column);
  return name + number;
}

std::vector<int> LoadColumnWidths(const std::string& file, const std::string& section,
                                  const std::string& name, int count, int defaultWidth) {
  std::vector<int> widths;
  for (int column = 0; column < count; ++column) {
    widths.push_back(ReadProfileInt(section, ColumnWidthKey(name, column), defaultWidth, file));
  }
  return widths;
}

void SaveColumnWidths(const std::string& file, const std::string& section,
                      const std::string& name, const std::vector<int>& widths) {
  // Without a settings file there is nowhere to keep the widths, so nothing is written.
  if (file.empty()) return;
  for (size_t column = 0; column < widths.size(); ++column) {
    WriteProfileInt(section, ColumnWidthKey(name, static_cast<int>(column)), widths[column], file);
  }
}

}  // namespace qor
