/*
 * Builds the two kinds of launcher entry and does the rectangle arithmetic that placing them
 * needs, with right and bottom edges outside the area.
 */
#include "main/launcher_entry.h"

#include <algorithm>
#include <utility>

#include "main/launcher_functions.h"

namespace qor {

// The overlap runs from the larger left to the smaller right. Areas 0 to 10 and 10 to 20 only
// touch: 10 < 10 is false. An empty rectangle intersects nothing.
bool LauncherEntry::Rect::Intersects(const Rect& other) const {
  return std::max(left, other.left) < std::min(right, other.right) &&
         std::max(top, other.top) < std::min(bottom, other.bottom);
}

// Corners (30, 40) and (10, 20) become left 10, top 20, right 30, bottom 40.
LauncherEntry::Rect LauncherEntry::Rect::Normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

LauncherEntry LauncherEntry::Function(int16_t id, Rect rect) {
  LauncherEntry entry;
  entry.kind = kFunction;
  entry.functionId = id;
  entry.rect = rect;
  if (const LauncherFunction* function = FindLauncherFunction(id)) {
    entry.title = std::string(function->title);
  }
  return entry;
}

LauncherEntry LauncherEntry::Function(int16_t id) { return Function(id, Rect()); }

LauncherEntry LauncherEntry::Program(Rect rect, std::string title, std::string path) {
  LauncherEntry entry;
  entry.kind = kProgram;
  entry.rect = rect;
  entry.title = std::move(title);
  entry.programPath = std::move(path);
  return entry;
}

}  // namespace qor
