#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "framework/connect_args.h"
#include "support/japan_clock.h"
#include "support/record_bytes.h"

namespace qor::test {

// A schedule record as the schedule entry writes it: kind 1, alarm 2, byte 3 = 2, the
// number, a start stamp of six fields (second, minute, hour, day, month 0-11, year) and a
// title of CP932 bytes stored shifted.
inline std::string ScheduleBytes(int32_t number, std::initializer_list<int> start,
                                 const std::string& cp932Title) {
  return Bytes(512, {{1, "\x01\x02\x02"},
                     {32, Le32(number)},
                     {76, Le16(start)},
                     {112, ShiftedBytes(cp932Title)}});
}

// The calendar's line for the schedule entry of user "yamada": the user folder (with its
// separator), the day, EditFlag and ScheduleNumber.
inline ConnectArgs ScheduleEntryArgs(const std::string& userFolder, const std::string& date,
                                     int edit = 0, int number = 0) {
  ConnectArgs args;
  args.connected = true;
  args.userFolder = userFolder;
  args.iniName = "qor.ini";
  args.scheduleDate = date;
  args.date = ParseConnectDate(date);
  args.editFlag = edit;
  args.scheduleNumber = number;
  args.loginName = "yamada";
  return args;
}

}  // namespace qor::test
