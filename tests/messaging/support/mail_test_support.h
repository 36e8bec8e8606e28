#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/user_record.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"
#include "support/user_records.h"

// Fixtures of the messaging tests: temporary network folders and hand-built file bytes,
// written here independently of the code under test.
namespace qor::test {

// Every byte plus one, as bodies and titles are stored.
std::string Shifted(std::string bytes);

// Little-endian counter file bytes.
std::string CounterBytes(int16_t value);

// A registered user as the user directory holds it (ASCII names).
UserRecord TestUser(int number, const std::string& name);

// netDir/regist.qor holding these users.
void WriteUserDirectory(const std::string& netDir, const std::vector<UserRecord>& users);

// The bytes of the written time at offset 40 of a list record, checked to be a plausible
// local time of the last minute; fails the current test otherwise.
void ExpectRecentStoredTime(const std::string& record);

// Program built into the tests folder (helpers are qor_<name>).
std::string TestProgram(const std::string& name);

// Every line a child prints until it closes its output.
std::vector<std::string> ReadAllLines(ChildProcess& child);

// Number A and number B of every mail a qor_deliver_mails child reports ("ok A B"), read
// until it closes its output; any other line fails the current test.
std::vector<std::pair<int, int>> ReadDeliveredMails(ChildProcess& sender);

}  // namespace qor::test
