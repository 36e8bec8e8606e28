#pragma once

#include <QJsonObject>
#include <string>
#include <vector>

namespace qor::test {

// The objects of a log of one JSON object a line (UI log, stand-in log); none for a missing file.
std::vector<QJsonObject> JsonLines(const std::string& path);

}  // namespace qor::test
