/*
 * Finds rows of the constant program table and tests messages against a row's relay list.
 */
#include "framework/program_table.h"

#include <algorithm>

namespace qor {

const ProgramInfo* FindProgram(std::string_view name) {
  size_t index = ProgramIndex(name);
  return index < kPrograms.size() ? &kPrograms[index] : nullptr;
}

bool RelaysToView(const ProgramInfo& program, unsigned message) {
  // Unused relay slots hold 0, so message 0 would otherwise match them.
  return message != 0 && std::find(program.relayedMessages.begin(),
                                   program.relayedMessages.end(),
                                   message) != program.relayedMessages.end();
}

}  // namespace qor
