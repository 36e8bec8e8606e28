/*
 * Turns column clicks into sort keys and compares row texts under such a key, with encoding kept
 * apart from comparing.
 */
#include "framework/list_sort.h"

#include <string>

#include "platform/cp932_codec.h"

namespace qor {

// Texts of a list come from CP932 files; one without a CP932 form compares by its UTF-8 bytes.
std::string ListSortText(std::string_view utf8) {
  std::optional<std::string> encoded = Cp932Codec::Encode(utf8);
  return encoded ? *encoded : std::string(utf8);
}

int CompareListSortTexts(std::string_view first, std::string_view second, uint32_t sortKey) {
  // Descending swaps the arguments, so a negative result means in both directions that first is
  // placed ahead.
  return SortKeyAscending(sortKey) ? Cp932Codec::CompareMultiByte(first, second)
                                   : Cp932Codec::CompareMultiByte(second, first);
}

int CompareListItems(std::string_view first, std::string_view second, uint32_t sortKey) {
  return CompareListSortTexts(ListSortText(first), ListSortText(second), sortKey);
}

ColumnSortState::ColumnSortState(std::vector<bool> firstAscending)
    : ascending_(std::move(firstAscending)) {}

uint32_t ColumnSortState::Click(int column) {
  // A negative column yields column 0 ascending and flips nothing.
  if (column < 0) return MakeSortKey(0, true);
  if (static_cast<size_t>(column) >= ascending_.size()) ascending_.resize(column + 1, true);
  bool ascending = ascending_[column];
  // The key takes the direction before the flip: a column starting at false gives descending,
  // ascending, descending.
  ascending_[column] = !ascending;
  return MakeSortKey(column, ascending);
}

}  // namespace qor
