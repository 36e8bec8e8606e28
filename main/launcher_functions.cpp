/*
 * Finds a function by using its id as the table index, so row i must hold id i.
 */
#include "main/launcher_functions.h"

namespace qor {

const LauncherFunction* FindLauncherFunction(int id) {
  if (id < 0 || id >= static_cast<int>(kLauncherFunctions.size())) return nullptr;
  return &kLauncherFunctions[static_cast<size_t>(id)];
}

}  // namespace qor
