#include "main/launcher_menu_model.h"

#include <algorithm>

namespace qor {
namespace {

std::string RectColumns(const LauncherEntry::Rect& rect) {
  std::string text;
  for (int value : {rect.left, rect.top, rect.right, rect.bottom}) text += "\t" + std::to_string(value);
  return text;
}

}  // namespace

LauncherMenuModel::LauncherMenuModel(LauncherEntryList& entries, Page page, QObject* parent)
    : QAbstractListModel(parent), entries_(entries), page_(page) {
  const LauncherEntry::Kind kind =
      page == Page::kFunctions ? LauncherEntry::kFunction : LauncherEntry::kProgram;
  for (int i = 0; i < entries_.GetSize(); ++i) {
    if (entries_.GetAt(i).kind == kind) entryOfRow_.push_back(i);
  }
}

int LauncherMenuModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entryOfRow_.size()) + 1;
}

QVariant LauncherMenuModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return QString::fromStdString(RowText(index.row()));
}

std::string LauncherMenuModel::RowText(int row) const {
  if (row == 0) return kHeading;
  const LauncherEntry* entry = EntryOfRow(row);
  if (!entry) return {};
  std::string text = entry->title + RectColumns(entry->rect);
  if (page_ == Page::kPrograms) text += "\t" + entry->programPath;
  return text;
}

const LauncherEntry* LauncherMenuModel::EntryOfRow(int row) const {
  if (row < 1 || row > static_cast<int>(entryOfRow_.size())) return nullptr;
  return &entries_.GetAt(entryOfRow_[static_cast<size_t>(row - 1)]);
}

bool LauncherMenuModel::CanDelete(int row) const {
  const LauncherEntry* entry = EntryOfRow(row);
  return entry && (page_ == Page::kPrograms || !entry->rect.IsNull());
}

bool LauncherMenuModel::DeleteRow(int row) {
  if (!CanDelete(row)) return false;
  if (page_ == Page::kFunctions) return SetRowRect(row, {});
  const int removed = entryOfRow_[static_cast<size_t>(row - 1)];
  beginRemoveRows({}, row, row);
  entries_.RemoveEntry(removed);
  entryOfRow_.erase(entryOfRow_.begin() + (row - 1));
  for (int& index : entryOfRow_) {
    if (index > removed) --index;
  }
  endRemoveRows();
  emit entriesChanged();
  return true;
}

bool LauncherMenuModel::SetRowRect(int row, const LauncherEntry::Rect& rect) {
  if (!EntryOfRow(row)) return false;
  entries_.GetAt(entryOfRow_[static_cast<size_t>(row - 1)]).rect = rect;
  emit dataChanged(index(row), index(row));
  emit entriesChanged();
  return true;
}

}  // namespace qor
