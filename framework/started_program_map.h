#pragma once

#include <cstdint>
#include <unordered_map>

// What a document started: the primary thread of each started process mapped to its process
// (and the process's start time, which tells it from a later process given the same id).
// Entries stay while the document lives; a second start whose thread got a recorded id
// replaces the entry.
namespace qor {

class StartedProgramMap {
 public:
  struct Entry {
    std::uint32_t processId = 0;
    std::uint64_t startTime = 0;  // 0: not known, any start time matches
  };

  void Record(std::uint32_t threadId, std::uint32_t processId, std::uint64_t startTime = 0);

  // The entry of that thread, or nullptr.
  const Entry* Find(std::uint32_t threadId) const;

  // The ownership test: the thread is a key, and (when both are known) the process that has
  // it now is the one that was started.
  bool Owns(std::uint32_t threadId, std::uint64_t startTime) const;

  bool IsEmpty() const { return entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }

 private:
  std::unordered_map<std::uint32_t, Entry> entries_;
};

}  // namespace qor
