#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Sorting a list view by a column click.
namespace qor {

// A sort key: column number in the high 16 bits, direction in the low 16 bits (non-zero:
// ascending).
constexpr uint32_t MakeSortKey(int column, bool ascending) {
  return (static_cast<uint32_t>(column) << 16) | (ascending ? 1u : 0u);
}
constexpr int SortKeyColumn(uint32_t key) { return static_cast<int>(key >> 16); }
constexpr bool SortKeyAscending(uint32_t key) { return (key & 0xffff) != 0; }

// Compares the column texts (UTF-8) of two rows as CP932 multi-byte strings: ascending
// compares the first with the second, descending the second with the first.
int CompareListItems(std::string_view first, std::string_view second, uint32_t sortKey);

// A column text (UTF-8) in the form CompareListItems compares: its CP932 bytes, or its
// UTF-8 bytes when it has no CP932 form. A sort makes each row's once.
std::string ListSortText(std::string_view utf8);
// CompareListItems over texts already in ListSortText's form.
int CompareListSortTexts(std::string_view first, std::string_view second, uint32_t sortKey);

// The direction each column sorts in at its next click; a click flips it.
class ColumnSortState {
 public:
  // firstAscending[i]: the direction of column i's first click.
  explicit ColumnSortState(std::vector<bool> firstAscending);

  // The key for a click on column (current direction), then flips that column's direction.
  uint32_t Click(int column);

 private:
  std::vector<bool> ascending_;
};

}  // namespace qor
