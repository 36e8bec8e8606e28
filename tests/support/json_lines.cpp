/*
 * Reads logs of one JSON object a line and builds such lines for comparison.
 */
#include "support/json_lines.h"

#include <QJsonDocument>
#include <sstream>

#include "support/file_bytes.h"

namespace qor::test {

std::vector<QJsonObject> JsonLines(const std::string& path) {
  std::vector<QJsonObject> lines;
  std::istringstream in(ReadBytes(path));
  for (std::string line; std::getline(in, line);) {
    // A line that is not a JSON object still adds an empty one, so indexes keep matching the log's
    // lines.
    lines.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
  }
  return lines;
}

std::string UiLine(const std::string& caption, const std::string& text, const std::string& buttons,
                   const std::string& answer) {
  return "{\"caption\":\"" + caption + "\",\"text\":\"" + text + "\",\"buttons\":\"" + buttons +
         "\",\"answer\":\"" + answer + "\"}\n";
}

}  // namespace qor::test
