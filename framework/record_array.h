#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

// Records kept as the bytes a list file was read as: one buffer, shared by the arrays that
// file its records, and the decoding of one record from its bytes and its byte offset.
// A long list may be read from its end: the records a window shows first at once, and its
// head, the bytes before them, only when a record there is first asked for (readHead reads
// them from the same form of the file, or fails when that form is gone).
template <class Record>
class StoredRecords {
 public:
  using Decode = std::function<Record(std::string_view record, int64_t offset)>;
  // The list's first count bytes into *head; false when they cannot be read as they were.
  using ReadHead = std::function<bool(size_t count, std::string* head)>;

  StoredRecords(std::string read, size_t size, Decode decoder, size_t headBytes = 0,
                ReadHead readHead = {})
      : bytes(std::move(read)),
        recordSize(size),
        decode(std::move(decoder)),
        headBytes_(headBytes),
        readHead_(std::move(readHead)),
        headState_(headBytes == 0 ? Head::kRead : Head::kUnread) {}

  // The bytes read at the load: the whole list, or the list behind its head.
  const std::string bytes;
  const size_t recordSize;
  const Decode decode;

  size_t ListBytes() const { return headBytes_ + bytes.size(); }

  // The record at that byte offset of the list. One in the head reads the head first; all
  // zero when it is lost.
  std::string_view RecordAt(int64_t offset) const {
    const auto at = static_cast<size_t>(offset);
    if (at >= headBytes_) return std::string_view(bytes).substr(at - headBytes_, recordSize);
    ReadHeadOnce();
    return std::string_view(head_).substr(at, recordSize);
  }

  // Reads the head when it is not read yet; false when it is lost.
  bool ReadHeadOnce() const {
    if (headState_ == Head::kUnread) {
      const bool read = readHead_ && readHead_(headBytes_, &head_) &&
                        head_.size() == headBytes_;
      headState_ = read ? Head::kRead : Head::kLost;
      if (!read) head_.assign(headBytes_, '\0');
    }
    return headState_ == Head::kRead;
  }
  bool HeadLost() const { return headState_ == Head::kLost; }

 private:
  enum class Head { kUnread, kRead, kLost };
  const size_t headBytes_;
  const ReadHead readHead_;
  mutable std::string head_;
  mutable Head headState_;
};

// The record's constructor from its bytes and offset: how records are decoded by default.
template <class Record>
Record RecordFromBytes(std::string_view record, int64_t offset) {
  return Record(record, offset);
}

// bytes kept for records of recordSize that decode takes apart; for a list read from its end,
// the headBytes before them come from readHead.
template <class Record>
std::shared_ptr<const StoredRecords<Record>> StoreRecords(
    std::string bytes, size_t recordSize,
    typename StoredRecords<Record>::Decode decode = RecordFromBytes<Record>,
    size_t headBytes = 0, typename StoredRecords<Record>::ReadHead readHead = {}) {
  return std::make_shared<const StoredRecords<Record>>(std::move(bytes), recordSize,
                                                       std::move(decode), headBytes,
                                                       std::move(readHead));
}

// The owning array of the record lists. Elements keep their address while the array grows.
// A stored record becomes an object at its first access (a const one too), so a load costs
// its bytes and no decoding: a window decodes the rows it draws, a search the rows it reads.
template <class Record>
class RecordArray {
 public:
  using Stored = StoredRecords<Record>;

  RecordArray() = default;
  RecordArray(RecordArray&& other) noexcept
      : objects_(std::move(other.objects_)),
        slots_(std::move(other.slots_)),
        stored_(std::move(other.stored_)),
        objectsBegin_(std::exchange(other.objectsBegin_, 0)),
        objectsEnd_(std::exchange(other.objectsEnd_, 0)) {
    other.slots_.clear();
  }
  RecordArray& operator=(RecordArray&& other) noexcept {
    if (this != &other) {
      FreeObjects();
      objects_ = std::move(other.objects_);
      slots_ = std::move(other.slots_);
      other.slots_.clear();
      stored_ = std::move(other.stored_);
      objectsBegin_ = std::exchange(other.objectsBegin_, 0);
      objectsEnd_ = std::exchange(other.objectsEnd_, 0);
    }
    return *this;
  }
  ~RecordArray() { FreeObjects(); }

  // No bounds check: callers stay within GetSize().
  Record& GetAt(int index) { return Decoded(index); }
  const Record& GetAt(int index) const { return Decoded(index); }
  int GetSize() const { return static_cast<int>(slots_.size()); }
  bool IsEmpty() const { return slots_.empty(); }
  Record& Add(Record record) {
    slots_.emplace_back();
    return Hold(slots_.size() - 1, new (objects_.Place()) Record(std::move(record)));
  }
  // Appends the record at that byte offset of stored, not yet decoded.
  void AddStored(const std::shared_ptr<const Stored>& stored, int64_t offset) {
    Adopt(stored);
    const size_t index = slots_.size();
    slots_.emplace_back();
    slots_.back().SetOffset(offset, index, stored->recordSize);
  }
  // Appends every whole record of stored in order.
  void AddAllStored(const std::shared_ptr<const Stored>& stored) {
    Adopt(stored);
    const size_t size = stored->recordSize;
    const size_t first = slots_.size();
    slots_.resize(first + stored->ListBytes() / size);
    // A slot as made holds the record at its own index's offset: the list's records when
    // they are the first elements, one offset apart from them when they follow others.
    for (size_t i = first; first > 0 && i < slots_.size(); ++i) {
      slots_[i].SetOffset(static_cast<int64_t>((i - first) * size), i, size);
    }
  }
  // One value of the element without making it an object: from the object when there is
  // one (it may have changed in memory), else from its bytes. For questions put to every
  // record, such as counts.
  template <class FromRecord, class FromBytes>
  auto ValueAt(int index, const FromRecord& fromRecord, const FromBytes& fromBytes) const {
    const Record* record = slots_[static_cast<size_t>(index)].Object();
    return record ? fromRecord(*record) : fromBytes(BytesOf(index));
  }
  // For a list read from its end: reads its head when it is not read yet (a search or a
  // change that needs every record asks first). False when the head is lost: it could not
  // be read from the form of the file the rest came from, and its records are all zero.
  bool ReadWhole() const { return !stored_ || stored_->ReadHeadOnce(); }
  bool PartLost() const { return stored_ && stored_->HeadLost(); }
  // Deletes the element; the ones behind it move up.
  void RemoveAt(int index) {
    const auto at = static_cast<size_t>(index);
    if (Record* record = slots_[at].Object()) objects_.Destroy(record);
    slots_.erase(slots_.begin() + index);
    if (at < objectsBegin_) --objectsBegin_;
    if (at < objectsEnd_) --objectsEnd_;
    // The slots behind it moved up one index; their stored records stay where they were.
    for (size_t i = at; stored_ && i < slots_.size(); ++i) {
      slots_[i].MovedUp(stored_->recordSize);
    }
  }
  void RemoveAll() {
    FreeObjects();
    slots_.clear();
    stored_.reset();
  }

 private:
  // The element's object, or until a stored record is first asked for where its bytes lie:
  // one word, zero for the record at the offset of the slot's own index, so that filing a
  // long list costs little more than clearing its slots. The array owns the objects.
  class Slot {
   public:
    Record* Object() const {
      return word_ & kObjectTag ? reinterpret_cast<Record*>(word_ & ~kObjectTag) : nullptr;
    }
    // The byte offset of the stored record of this slot at index, records of size bytes.
    int64_t Offset(size_t index, size_t size) const {
      return (static_cast<int64_t>(word_) >> 1) + static_cast<int64_t>(index * size);
    }
    // Only for a slot without an object.
    void SetOffset(int64_t offset, size_t index, size_t size) {
      word_ = static_cast<uintptr_t>(offset - static_cast<int64_t>(index * size)) << 1;
    }
    // The slot moved from the next index to this one.
    void MovedUp(size_t size) {
      if (!(word_ & kObjectTag)) word_ += static_cast<uintptr_t>(size) << 1;
    }
    void Hold(Record* record) const { word_ = reinterpret_cast<uintptr_t>(record) | kObjectTag; }

   private:
    // Objects are aligned, so the low bit is free to tell one.
    static constexpr uintptr_t kObjectTag = 1;
    mutable uintptr_t word_ = 0;
  };

  std::string_view BytesOf(int index) const {
    return stored_->RecordAt(
        slots_[static_cast<size_t>(index)].Offset(static_cast<size_t>(index), stored_->recordSize));
  }

  Record& Decoded(int index) const {
    const auto at = static_cast<size_t>(index);
    if (Record* record = slots_[at].Object()) return *record;
    return Hold(at, new (objects_.Place()) Record(stored_->decode(
                        BytesOf(index), slots_[at].Offset(at, stored_->recordSize))));
  }

  // The slots outside [objectsBegin_, objectsEnd_) hold no object, so that freeing a long
  // list whose window made only the rows it showed walks those rows alone.
  Record& Hold(size_t index, Record* record) const {
    slots_[index].Hold(record);
    if (objectsBegin_ == objectsEnd_) {
      objectsBegin_ = index;
      objectsEnd_ = index + 1;
    } else {
      objectsBegin_ = std::min(objectsBegin_, index);
      objectsEnd_ = std::max(objectsEnd_, index + 1);
    }
    return *record;
  }

  void FreeObjects() {
    for (size_t i = objectsBegin_; i < objectsEnd_; ++i) {
      if (Record* record = slots_[i].Object()) record->~Record();
    }
    objectsBegin_ = objectsEnd_ = 0;
    objects_.Clear();
  }

  // One buffer at a time: records still undecoded from an earlier one become objects first.
  void Adopt(const std::shared_ptr<const Stored>& stored) {
    if (stored_ == stored) return;
    for (int i = 0; i < GetSize(); ++i) Decoded(i);
    stored_ = stored;
  }

  // The storage of the objects: blocks that double in size, so that making the rows a window
  // shows costs a few allocations and not one each. A cleared array keeps its first blocks
  // for the list loaded next.
  class ObjectBlocks {
   public:
    ObjectBlocks() = default;
    ObjectBlocks(ObjectBlocks&& other) noexcept
        : blocks_(std::move(other.blocks_)),
          inUse_(std::exchange(other.inUse_, 0)),
          used_(std::exchange(other.used_, 0)),
          free_(std::move(other.free_)) {}
    ObjectBlocks& operator=(ObjectBlocks&& other) noexcept {
      blocks_ = std::move(other.blocks_);
      inUse_ = std::exchange(other.inUse_, 0);
      used_ = std::exchange(other.used_, 0);
      free_ = std::move(other.free_);
      return *this;
    }

    // Storage for one object, which the caller constructs there.
    void* Place() {
      if (!free_.empty()) {
        void* place = free_.back();
        free_.pop_back();
        return place;
      }
      if (inUse_ == 0 || used_ == BlockSize(inUse_ - 1)) {
        if (inUse_ == blocks_.size()) {
          blocks_.emplace_back(static_cast<Record*>(::operator new(
              BlockSize(inUse_) * sizeof(Record), std::align_val_t(alignof(Record)))));
        }
        ++inUse_;
        used_ = 0;
      }
      return blocks_[inUse_ - 1].get() + used_++;
    }
    // The object was destroyed: its storage serves the next one.
    void Destroy(Record* record) {
      record->~Record();
      free_.push_back(record);
    }
    // Every object was destroyed.
    void Clear() {
      blocks_.resize(std::min(blocks_.size(), kKeptBlocks));
      inUse_ = 0;
      used_ = 0;
      free_.clear();
    }

   private:
    static constexpr size_t kFirstBlock = 8;
    static constexpr size_t kLargestBlock = 256;
    // 8 + 16 + 32 + 64 objects: more rows than a window shows.
    static constexpr size_t kKeptBlocks = 4;
    static size_t BlockSize(size_t block) {
      return std::min(kFirstBlock << std::min(block, size_t{5}), kLargestBlock);
    }
    struct FreeBlock {
      void operator()(Record* block) const {
        ::operator delete(block, std::align_val_t(alignof(Record)));
      }
    };

    std::vector<std::unique_ptr<Record, FreeBlock>> blocks_;
    size_t inUse_ = 0;  // the first blocks; objects are placed in the last of them
    size_t used_ = 0;   // objects placed in the last block in use
    std::vector<Record*> free_;
  };

  mutable ObjectBlocks objects_;
  std::vector<Slot> slots_;
  std::shared_ptr<const Stored> stored_;
  mutable size_t objectsBegin_ = 0;
  mutable size_t objectsEnd_ = 0;
};

}  // namespace qor
