#pragma once

#include "main/widgets/menu_page.h"

// Page プログラム of the menu sheet: the program entries in two-line rows, the path under the
// title and rectangle; "削除" removes an entry from the launcher.
namespace qor {

class CMenuProgPage : public CMenuPage {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 142;

  explicit CMenuProgPage(LauncherEntryList& entries, QWidget* parent = nullptr);
};

}  // namespace qor
