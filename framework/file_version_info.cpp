/*
 * Reads version strings out of a program file without running it. Load opens the file, finds the
 * version section by name through the ELF section table, splits its block into key and value pairs
 * and copies four of them into the object. Each offset and size comes from the file itself, so it
 * is checked against the file or a limit before use, and a failed check makes Load return false.
 */
#include "framework/file_version_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "framework/version_block.h"

namespace qor {

namespace {

// Bounds that no program file of ours comes near; anything beyond is not ours.
constexpr uint64_t kMaxSectionCount = 4096;
// These limits are tested before Read sizes its buffer, so a corrupt size field cannot cause a
// huge allocation.
constexpr uint64_t kMaxNameTableSize = 1 << 20;
constexpr uint64_t kMaxBlockSize = 1 << 16;

class FileReader {
 public:
  explicit FileReader(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    // Anything but a regular file keeps size 0, so Read refuses every request for bytes from it.
    struct stat st {};
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<uint64_t>(st.st_size);
  }
  ~FileReader() {
    if (fd_ >= 0) close(fd_);
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Exactly count bytes at offset, or false when they are not all inside the file.
  bool Read(uint64_t offset, uint64_t count, std::string* bytes) const {
    // Written as a subtraction because offset + count could wrap around; the test before it keeps
    // size_ - offset from going below zero.
    if (fd_ < 0 || offset > size_ || count > size_ - offset) return false;
    bytes->resize(count);
    size_t done = 0;
    while (done < count) {
      ssize_t got = pread(fd_, bytes->data() + done, count - done, static_cast<off_t>(offset + done));
      // pread may return fewer bytes than asked, hence the loop; 0 means the file has become
      // shorter since its size was taken.
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
};

// Lowest byte first: 34 12 gives 0x1234. The bounds are the caller's duty. Without the unsigned
// char cast, bytes from 0x80 up would be sign-extended and spoil the higher bits.
uint64_t Little(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return value;
}

// The contents of the version section of a 64-bit little-endian ELF file.
bool ReadVersionSection(const FileReader& file, std::string* section) {
  std::string header;
  if (!file.Read(0, 64, &header)) return false;
  if (header.compare(0, 4, "\x7f" "ELF") != 0 || header[4] != 2 || header[5] != 1) return false;
  const uint64_t shoff = Little(header, 0x28, 8);
  const uint64_t entrySize = Little(header, 0x3a, 2);
  const uint64_t count = Little(header, 0x3c, 2);
  const uint64_t namesIndex = Little(header, 0x3e, 2);
  // entry() hands out 64 bytes per section, so smaller entries are refused; larger ones are
  // stepped over by their stated size.
  if (entrySize < 64 || count == 0 || count > kMaxSectionCount || namesIndex >= count) return false;
  std::string table;
  if (!file.Read(shoff, count * entrySize, &table)) return false;
  auto entry = [&](uint64_t i) { return std::string_view(table).substr(i * entrySize, 64); };

  std::string_view namesEntry = entry(namesIndex);
  const uint64_t namesSize = Little(namesEntry, 0x20, 8);
  std::string names;
  if (namesSize > kMaxNameTableSize || !file.Read(Little(namesEntry, 0x18, 8), namesSize, &names)) {
    return false;
  }
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view e = entry(i);
    const uint64_t nameAt = Little(e, 0, 4);
    if (nameAt >= names.size()) continue;
    size_t end = names.find('\0', nameAt);
    if (end == std::string::npos) continue;
    if (std::string_view(names).substr(nameAt, end - nameAt) != qor::kVersionSectionName) continue;
    const uint64_t size = Little(e, 0x20, 8);
    // The first section with the right name decides; if it is unusable, no later one is tried. A
    // NOBITS section has no bytes in the file.
    return Little(e, 4, 4) != 8 /* SHT_NOBITS */ && size <= kMaxBlockSize &&
           file.Read(Little(e, 0x18, 8), size, section);
  }
  return false;
}

// Key/value pairs of a block; false when the block is malformed.
bool ParseBlock(std::string_view block, std::map<std::string, std::string>* values) {
  const size_t head = qor::kVersionBlockMagic.size() + 4;
  if (block.size() < head || block.substr(0, qor::kVersionBlockMagic.size()) != qor::kVersionBlockMagic) {
    return false;
  }
  // The length counts the payload only, after the magic and these four bytes. Bytes beyond it are
  // ignored.
  const uint64_t length = Little(block, qor::kVersionBlockMagic.size(), 4);
  if (length > block.size() - head) return false;
  std::string_view payload = block.substr(head, length);
  // Each round takes a key and a value, both zero-terminated: "FileVersion\0" then "1.0\0". A
  // missing terminator fails the block, and a repeated key keeps its last value.
  while (!payload.empty()) {
    size_t keyEnd = payload.find('\0');
    if (keyEnd == std::string_view::npos) return false;
    size_t valueEnd = payload.find('\0', keyEnd + 1);
    if (valueEnd == std::string_view::npos) return false;
    (*values)[std::string(payload.substr(0, keyEnd))] =
        std::string(payload.substr(keyEnd + 1, valueEnd - keyEnd - 1));
    payload.remove_prefix(valueEnd + 1);
  }
  return true;
}

}  // namespace

bool CFileVersionInfo::Load(const std::string& path) {
  FileReader file(path);
  std::string section;
  std::map<std::string, std::string> values;
  if (!ReadVersionSection(file, &section) || !ParseBlock(section, &values)) return false;
  // Reached only after both steps succeed, so a failed Load leaves the earlier values in place. A
  // key the block lacks gives an empty string.
  legalCopyright_ = values["LegalCopyright"];
  fileVersion_ = values["FileVersion"];
  productName_ = values["ProductName"];
  fileDescription_ = values["FileDescription"];
  return true;
}

}  // namespace qor
