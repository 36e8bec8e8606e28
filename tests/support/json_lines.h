#pragma once

#include <QJsonObject>
#include <string>
#include <vector>

namespace qor::test {

// The objects of a log of one JSON object a line (UI log, stand-in log); none for a missing file.
std::vector<QJsonObject> JsonLines(const std::string& path);

// One line of QOR_UI_LOG as the suite writes it; text as it stands in JSON ("\\n" for a break).
std::string UiLine(const std::string& caption, const std::string& text, const std::string& buttons,
                   const std::string& answer);

}  // namespace qor::test
