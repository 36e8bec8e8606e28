#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace qor {

// The owning array of the record lists. Elements keep their address while the array grows.
template <class Record>
class RecordArray {
 public:
  // No bounds check: callers stay within GetSize().
  Record& GetAt(int index) { return *items_[static_cast<size_t>(index)]; }
  const Record& GetAt(int index) const { return *items_[static_cast<size_t>(index)]; }
  int GetSize() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  Record& Add(Record record) {
    items_.push_back(std::make_unique<Record>(std::move(record)));
    return *items_.back();
  }
  // Deletes the element; the ones behind it move up.
  void RemoveAt(int index) { items_.erase(items_.begin() + index); }
  void RemoveAll() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<Record>> items_;
};

}  // namespace qor
