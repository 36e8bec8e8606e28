/*
 * Loads the personal and the common destinations and writes the personal ones back. Load also
 * settles the path and the read state on which Save depends, so Save returns false until a Load
 * has succeeded in reading the personal list. Add changes the rows in memory only.
 */
#include "main/destination_lists.h"

#include "framework/network_file.h"
#include "messaging/telmemo/common/text_line_list.h"
#include "platform/paths.h"

namespace qor {
void DestinationLists::Load(const std::string& netDir, const std::string& folderText) {
  const std::string folder = UserFolderPath(netDir, folderText);
  personalPath_ = folder.empty() ? std::string() : NetworkFilePath(folder, NetworkFile::kDestinationList);
  personal_.ResetContent();
  const std::optional<std::vector<std::string>> lines = TextLineList::ReadTextLineList(personalPath_);
  // Keeps a failed read apart from an empty list: both show no rows, but only the empty list may
  // be saved over.
  personalRead_ = lines.has_value();
  for (const std::string& line : lines.value_or(std::vector<std::string>())) {
    personal_.AddRow(QString::fromStdString(line));
  }
  // Without a network folder the common list is emptied, so nothing of an earlier Load remains.
  common_ = netDir.empty() ? std::vector<std::string>()
                           : TextLineList::LoadTextLineList(NetworkFilePath(netDir, NetworkFile::kDestinationList));
}

bool DestinationLists::Add(const QString& text) {
  if (text.isEmpty()) return false;
  personal_.AddRow(text);
  return true;
}

bool DestinationLists::Save() const {
  if (personalPath_.empty() || !personalRead_) return false;
  std::vector<std::string> lines;
  for (const EditableRowModel::Row& row : personal_.Rows()) lines.push_back(row.text.toStdString());
  return TextLineList::WriteTextLineList(personalPath_, lines);
}

}  // namespace qor
