/*
 * Keeps one entry per thread id, holding a process id and a start time, and tells by the start
 * time whether a thread id still means the recorded one.
 */
#include "framework/started_program_map.h"

namespace qor {

void StartedProgramMap::Record(std::uint32_t threadId, std::uint32_t processId,
                               std::uint64_t startTime) {
  // A reused thread id replaces its earlier entry.
  entries_[threadId] = {processId, startTime};
}

const StartedProgramMap::Entry* StartedProgramMap::Find(std::uint32_t threadId) const {
  auto it = entries_.find(threadId);
  return it == entries_.end() ? nullptr : &it->second;
}

bool StartedProgramMap::Owns(std::uint32_t threadId, std::uint64_t startTime) const {
  const Entry* entry = Find(threadId);
  // A start time of 0 on either side matches any: 0 and 500 agree, 400 and 500 do not.
  return entry && (entry->startTime == 0 || startTime == 0 || entry->startTime == startTime);
}

}  // namespace qor
