#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

// Records kept as the bytes a list file was read as: one buffer, shared by the arrays that
// file its records, and the decoding of one record from its bytes and its byte offset.
template <class Record>
struct StoredRecords {
  using Decode = std::function<Record(std::string_view record, int64_t offset)>;
  std::string bytes;
  size_t recordSize = 0;
  Decode decode;
};

// bytes kept for records of recordSize that decode takes apart (by default the record's
// constructor from its bytes and offset).
template <class Record>
std::shared_ptr<const StoredRecords<Record>> StoreRecords(
    std::string bytes, size_t recordSize,
    typename StoredRecords<Record>::Decode decode = [](std::string_view record, int64_t offset) {
      return Record(record, offset);
    }) {
  return std::make_shared<const StoredRecords<Record>>(
      StoredRecords<Record>{std::move(bytes), recordSize, std::move(decode)});
}

// The owning array of the record lists. Elements keep their address while the array grows.
// A stored record becomes an object at its first access (a const one too), so a load costs
// its bytes and no decoding: a window decodes the rows it draws, a search the rows it reads.
template <class Record>
class RecordArray {
 public:
  using Stored = StoredRecords<Record>;

  RecordArray() = default;
  RecordArray(RecordArray&&) noexcept = default;
  RecordArray& operator=(RecordArray&&) noexcept = default;

  // No bounds check: callers stay within GetSize().
  Record& GetAt(int index) { return Decoded(index); }
  const Record& GetAt(int index) const { return Decoded(index); }
  int GetSize() const { return static_cast<int>(slots_.size()); }
  bool IsEmpty() const { return slots_.empty(); }
  Record& Add(Record record) {
    slots_.push_back({std::make_unique<Record>(std::move(record)), -1});
    return *slots_.back().record;
  }
  // Appends the record at that byte offset of stored, not yet decoded.
  void AddStored(const std::shared_ptr<const Stored>& stored, int64_t offset) {
    Adopt(stored);
    slots_.push_back({nullptr, offset});
  }
  // Appends every whole record of stored in order.
  void AddAllStored(const std::shared_ptr<const Stored>& stored) {
    Adopt(stored);
    const size_t size = stored->recordSize;
    slots_.reserve(slots_.size() + stored->bytes.size() / size);
    for (size_t offset = 0; offset + size <= stored->bytes.size(); offset += size) {
      slots_.push_back({nullptr, static_cast<int64_t>(offset)});
    }
  }
  // One value of the element without making it an object: from the object when there is
  // one (it may have changed in memory), else from its bytes. For questions put to every
  // record, such as counts.
  template <class FromRecord, class FromBytes>
  auto ValueAt(int index, const FromRecord& fromRecord, const FromBytes& fromBytes) const {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    return slot.record ? fromRecord(*slot.record) : fromBytes(BytesOf(slot));
  }
  // Deletes the element; the ones behind it move up.
  void RemoveAt(int index) { slots_.erase(slots_.begin() + index); }
  void RemoveAll() {
    slots_.clear();
    stored_.reset();
  }

 private:
  struct Slot {
    mutable std::unique_ptr<Record> record;  // null until a stored record is first asked for
    int64_t offset;                          // in stored_->bytes; -1 for an added record
  };

  std::string_view BytesOf(const Slot& slot) const {
    return std::string_view(stored_->bytes)
        .substr(static_cast<size_t>(slot.offset), stored_->recordSize);
  }

  Record& Decoded(int index) const {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    if (!slot.record) {
      slot.record = std::make_unique<Record>(stored_->decode(BytesOf(slot), slot.offset));
    }
    return *slot.record;
  }

  // One buffer at a time: records still undecoded from an earlier one become objects first.
  void Adopt(const std::shared_ptr<const Stored>& stored) {
    if (stored_ == stored) return;
    for (int i = 0; i < GetSize(); ++i) Decoded(i);
    stored_ = stored;
  }

  std::vector<Slot> slots_;
  std::shared_ptr<const Stored> stored_;
};

}  // namespace qor
