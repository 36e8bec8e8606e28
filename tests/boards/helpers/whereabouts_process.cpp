// The whereabouts model driven as a program of its own, for the tests of several processes on
// one network folder.
//   read FOLDER CONTROL ROUNDS: for round n = 1..ROUNDS waits for the file CONTROL/go<n>, reads
//     the current record of the user folder FOLDER as a board refresh does (today from the
//     clock) and prints "<n> <destination>".
//   enter USERFOLDER TARGET DATE DESTINATION: saves an entry as QorIBord does; prints "saved"
//     or the message it was told.
//   count RECORD ROUNDS: ROUNDS times reads the record, adds one to the number in its return
//     note and writes it back, as a mark of the main program or a board's 在席 changes a
//     record; prints "counted N", N the updates that reported success.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "boards/whereabouts/whereabouts_entry.h"
#include "boards/whereabouts/whereabouts_files.h"
#include "framework/program_table.h"
#include "framework/whereabouts_record.h"
#include "platform/clock.h"
#include "platform/network_folder.h"
#include "platform/paths.h"

namespace {

bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 50000; ++i) {
    if (qor::FileExists(path)) return true;
    usleep(200);
  }
  return false;
}

int Read(const std::string& folder, const std::string& control, int rounds) {
  qor::SetNetworkFolder(qor::FolderOf(folder));
  for (int n = 1; n <= rounds; ++n) {
    if (!WaitForFile(control + "/go" + std::to_string(n))) return 1;
    const qor::WhereaboutsRow row = qor::ReadCurrentWhereabouts(folder, "", qor::Clock::LocalNow());
    std::printf("%d %s\n", n, row.record.destination.c_str());
    std::fflush(stdout);
  }
  return 0;
}

int Enter(const std::string& userFolder, const std::string& target, const std::string& date,
          const std::string& destination) {
  const std::string line = qor::BuildConnectLine("", 0, 0, userFolder, "qor.ini", {target, date}, "x");
  qor::ConnectArgs args;
  qor::ParseConnectArgs(*qor::FindProgram("QorIBord"), line.substr(1), &args, "/nonexistent");
  qor::SetNetworkFolder(args.NetworkFolder());
  qor::WhereaboutsEntry entry;
  std::string message;
  if (!entry.Open(args, qor::TextLineDestinationLists(), &message)) {
    std::printf("%s\n", message.c_str());
    return 1;
  }
  const qor::EntrySaveOutcome outcome =
      entry.Save({destination, "", {"0", "0", "0", "0", "0", "0"}}, nullptr);
  std::printf("%s\n", outcome.saved ? "saved" : outcome.message.c_str());
  return outcome.saved ? 0 : 1;
}

int Count(const std::string& record, int rounds) {
  qor::SetNetworkFolder(qor::FolderOf(qor::FolderOf(record)));
  int done = 0;
  for (int n = 0; n < rounds; ++n) {
    qor::WhereaboutsRecord whereabouts;
    if (whereabouts.UpdateWhereabouts(record, [](qor::WhereaboutsRecord& r) {
          r.returnNote = std::to_string(std::atoi(r.returnNote.c_str()) + 1);
        })) {
      ++done;
    }
  }
  std::printf("counted %d\n", done);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "read" && argc == 5) return Read(argv[2], argv[3], std::atoi(argv[4]));
  if (mode == "enter" && argc == 6) return Enter(argv[2], argv[3], argv[4], argv[5]);
  if (mode == "count" && argc == 4) return Count(argv[2], std::atoi(argv[3]));
  std::fprintf(stderr,
               "usage: qor_whereabouts_process read FOLDER CONTROL ROUNDS\n"
               "       qor_whereabouts_process enter USERFOLDER TARGET DATE DESTINATION\n"
               "       qor_whereabouts_process count RECORD ROUNDS\n");
  return 2;
}
