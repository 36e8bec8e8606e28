#include "main/widgets/menu_prog_page.h"

#include <algorithm>

namespace qor {
namespace {

// In eighths of the dialog base width, whole division.
constexpr int kTabStops[] = {147, 196, 245, 294};

// A font narrower than eight pixels would put every stop at 0.
int Eighths(int stop, int unit) { return stop * std::max(1, unit / 8); }

}  // namespace

CMenuProgPage::CMenuProgPage(LauncherEntryList& entries, QWidget* parent)
    : CMenuPage(kDialogId, "プログラム", entries, LauncherMenuModel::Page::kPrograms, kTabStops,
                Eighths, parent) {}

}  // namespace qor
