#pragma once

#include <QString>

#include <string>
#include <vector>

#include "main/editable_row_model.h"

// The destination registration: the user's own destinations (dest.qor of the user folder),
// edited and saved whole, and the common ones of the network folder, shown only.
namespace qor {

class DestinationLists {
 public:
  static constexpr size_t kEntryBytes = 26;

  void Load(const std::string& netDir, const std::string& folderText);
  // A new last row; false for an empty text. Equal texts may stand twice.
  bool Add(const QString& text);
  // Rewrites the personal list in row order; false when it could not be written, or when
  // it exists but could not be read at Load (writing then would drop its entries).
  bool Save() const;
  bool PersonalWasRead() const { return personalRead_; }

  EditableRowModel& Personal() { return personal_; }
  const std::vector<std::string>& Common() const { return common_; }
  const std::string& PersonalPath() const { return personalPath_; }

 private:
  EditableRowModel personal_;
  std::vector<std::string> common_;
  std::string personalPath_;
  bool personalRead_ = false;
};

}  // namespace qor
