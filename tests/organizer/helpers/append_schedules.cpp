// Saves COUNT new schedules into one user's list as a schedule entry on its own PC would:
// a number from the counter, then the record. Prints "ok N" or "failed N" per schedule.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "organizer/schedule/schedule_store.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qor_append_schedules SCHEDULEFOLDER WRITER COUNT\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int writer = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  qor::SerialNumberFile counter(qor::kScheduleCounterForm);
  for (int i = 0; i < count; ++i) {
    qor::ScheduleRecord record;
    record.number = counter.NextCounterValue(folder + "/" + qor::kScheduleCounterName);
    record.writerNumber = static_cast<int16_t>(writer);
    record.writerName = "writer" + std::to_string(writer);
    record.title = "予定 " + std::to_string(writer) + " " + std::to_string(i);
    record.SetStart(2025, 4, 1 + i % 28, 9, 0);
    record.SetEnd(2025, 4, 1 + i % 28, 10, 0);
    const bool saved = record.number != 0 &&
                       qor::AppendScheduleRecord(record, folder + "/" + qor::kScheduleListName) == 1;
    std::printf("%s %d\n", saved ? "ok" : "failed", record.number);
  }
  return 0;
}
