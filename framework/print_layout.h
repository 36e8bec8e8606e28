#pragma once

// The page arithmetic of printed bodies.
namespace qor {

// Body lines on a page: bottom of the printable rectangle / line height, less the lines kept
// for the header; never fewer than one, so that every page moves the printout on.
int PrintLinesPerPage(int printableBottom, int lineHeight, int headerLines = 7);

// Pages needed for lineCount body lines (at least one page, for the header).
int PrintPageCount(int lineCount, int linesPerPage);

}  // namespace qor
