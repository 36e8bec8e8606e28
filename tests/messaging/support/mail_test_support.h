#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/user_record.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

// Fixtures of the messaging tests: temporary network folders and hand-built file bytes,
// written here independently of the code under test.
namespace qor::test {

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
// Names in a folder, sorted; empty when it does not exist.
std::vector<std::string> ListFolder(const std::string& path);
unsigned FileMode(const std::string& path);

// Every byte plus one, as bodies and titles are stored.
std::string Shifted(std::string bytes);

// Little-endian counter file bytes.
std::string CounterBytes(int16_t value);

// A zero-filled record built field by field.
class RecordBytes {
 public:
  explicit RecordBytes(size_t size) : bytes_(size, '\0') {}
  RecordBytes& Byte(size_t offset, int value);
  RecordBytes& Word(size_t offset, int value);
  RecordBytes& Text(size_t offset, const std::string& bytes);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A registered user as the user directory holds it (ASCII names).
UserRecord TestUser(int number, const std::string& name);
std::string UserRecordBytes(int number, const std::string& name, const std::string& login);

// netDir/regist.qor holding these users.
void WriteUserDirectory(const std::string& netDir, const std::vector<UserRecord>& users);

// The bytes of the written time at offset 40 of a list record, checked to be a plausible
// local time of the last minute; fails the current test otherwise.
void ExpectRecentStoredTime(const std::string& record);

// Program built into the tests folder (helpers are qor_<name>).
std::string TestProgram(const std::string& name);

// Every line a child prints until it closes its output.
std::vector<std::string> ReadAllLines(ChildProcess& child);

}  // namespace qor::test
