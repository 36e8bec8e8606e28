#pragma once

#include <string>
#include <vector>

// Whole files as bytes, written and read by the tests independently of the code under test.
namespace qor::test {

// "" for a file that is missing or cannot be read.
std::string ReadBytes(const std::string& path);
// Replaces the file with bytes, creating its folders first.
void WriteBytes(const std::string& path, const std::string& bytes);
// The lines of a text file without their "\n"; none for a missing file.
std::vector<std::string> ReadLines(const std::string& path);

// A file of that length that holds no data (sparse), its folders created first; its path.
std::string PlantSparseFile(const std::string& path, long long length);

bool Exists(const std::string& path);
// Names in a folder, sorted; empty when it does not exist.
std::vector<std::string> ListFolder(const std::string& path);
// The permission bits (07777) of a file, 0 when it does not exist.
unsigned FileMode(const std::string& path);

}  // namespace qor::test
