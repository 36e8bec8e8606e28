/*
 * Kills the process id of each log entry that has a "line" field, passing over other entries.
 */
#include "support/stand_in_log.h"

#include <signal.h>

#include <QJsonObject>

#include "support/json_lines.h"

namespace qor::test {

void KillStartedStandIns(const std::string& log) {
  for (const QJsonObject& line : JsonLines(log)) {
    if (line.contains("line")) ::kill(static_cast<pid_t>(line["pid"].toInteger()), SIGKILL);
  }
}

}  // namespace qor::test
