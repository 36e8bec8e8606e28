#pragma once

#include "main/widgets/menu_page.h"

// Page 機能 of the menu sheet: the function entries with their rectangles; a double-click
// edits a rectangle, "削除" empties it.
namespace qor {

class CMenuMainPage : public CMenuPage {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 141;

  explicit CMenuMainPage(LauncherEntryList& entries, QWidget* parent = nullptr);

  // The rectangle dialog for that row; false for the heading.
  bool EditRow(int row);
};

}  // namespace qor
