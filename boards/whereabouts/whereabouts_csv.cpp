/*
 * Joins the column titles and rows as UTF-8 text, converts the whole to CP932 once at the end, and
 * writes the finished bytes to a file as a separate step.
 */
#include "boards/whereabouts/whereabouts_csv.h"

#include <string_view>

#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"

namespace qor {
namespace {

constexpr char kLineEnd[] = "\r\n";

// Quotes a field only when it holds a comma, a quote or a line break, and doubles inner quotes:
// a"b becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void AppendLine(std::string& csv, const BoardColumnTexts& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv += ',';
    csv += CsvField(fields[i]);
  }
  csv += kLineEnd;
}

// A stray continuation byte counts as length 1, so the loop in EncodeReplacing moves on whatever
// the input.
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Texts read from records decode undecodable bytes to U+FFFD, which CP932 cannot hold.
std::string EncodeReplacing(std::string_view utf8) {
  // The character by character pass runs only when the whole text cannot be encoded; each
  // character that fails then costs one "?" and its neighbours survive.
  if (std::optional<std::string> whole = Cp932Codec::Encode(utf8)) return *whole;
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
    const std::optional<std::string> one = Cp932Codec::Encode(utf8.substr(i, n));
    bytes += one ? *one : "?";
    i += n;
  }
  return bytes;
}

}  // namespace

std::string BoardCsvBytes(const std::vector<BoardColumnTexts>& rows, bool detail) {
  std::string csv;
  AppendLine(csv, BoardColumnTitles(detail));
  for (const BoardColumnTexts& row : rows) AppendLine(csv, row);
  return EncodeReplacing(csv);
}

bool WriteBoardCsv(const std::string& path, const std::string& bytes) {
  return ReplaceFileWhole(path, bytes, MissingFolder::kCreate);
}

}  // namespace qor
