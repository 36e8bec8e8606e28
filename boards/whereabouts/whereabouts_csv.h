#pragma once

#include <string>
#include <vector>

#include "boards/whereabouts/whereabouts_row.h"

// The CSV export of the whereabouts board (default name dest.csv).
namespace qor {

// The export's bytes in CP932: the column titles, then one line per row with the texts as the
// list shows them, every line ended by CR LF. A field is quoted (its quotes doubled) only when
// it holds a comma, a quote or a line break, so every other line is the plain join by ",".
// A character without a CP932 form is written as "?".
std::string BoardCsvBytes(const std::vector<BoardColumnTexts>& rows, bool detail);

// Replaces the file at path by bytes; false when it could not be written.
bool WriteBoardCsv(const std::string& path, const std::string& bytes);

}  // namespace qor
