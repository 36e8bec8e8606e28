#pragma once

#include <QStringList>
#include <optional>
#include <string>

class QWidget;

namespace qor {

// The name filters of a filter text in the suite's form "Label|patterns|…||". A pattern
// "*.*" matches every file, as it does for the suite's users, also names without a dot.
QStringList QtNameFilters(const std::string& filter);

// The Open dialog of the suite: an existing file, the given title and filter; the chosen
// path, or nullopt on Cancel. Runs as a logged modal dialog.
std::optional<std::string> ChooseFileToOpen(QWidget* parent, const std::string& title,
                                            const std::string& filter);

}  // namespace qor
