/*
 * Page arithmetic in whole numbers, with results held to at least one.
 */
#include "framework/print_layout.h"

#include <algorithm>

namespace qor {

int PrintLinesPerPage(int printableBottom, int lineHeight, int headerLines) {
  if (lineHeight <= 0) return 1;
  return std::max(1, printableBottom / lineHeight - headerLines);
}

int PrintPageCount(int lineCount, int linesPerPage) {
  if (linesPerPage <= 0) linesPerPage = 1;
  // Rounds up: 101 lines at 50 a page give 150 / 50 = 3.
  return std::max(1, (lineCount + linesPerPage - 1) / linesPerPage);
}

}  // namespace qor
