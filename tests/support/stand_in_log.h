#pragma once

#include <string>

namespace qor::test {

// Ends every stand-in program whose start the log holds (its "line" entry): the programs a
// test had started for it and that did not close.
void KillStartedStandIns(const std::string& log);

}  // namespace qor::test
