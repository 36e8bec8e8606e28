#pragma once

#include <string>
#include <string_view>

// What qor.qor stores for one user's password. Every write produces the digest form (a
// yescrypt text, never 18 bytes long); the earlier 18-byte form is still read.
namespace qor {

class PasswordHolder {
 public:
  enum class Content {
    kEmpty,     // no file: the empty password
    kEarlier,   // the text of an 18-byte file
    kDigest,    // a yescrypt text
    kUnusable,  // unreadable or malformed: matches nothing
  };

  // True when the file could be opened. A missing file leaves the empty password; a file
  // that cannot be read or is neither form, or an empty path, makes the holder match nothing.
  bool ReadPasswordFile(const std::string& path);

  // Writes the digest of password (UTF-8) with a fresh salt through a temporary file and
  // a rename. True when the file is in place; the holder then holds the new digest. An
  // empty path writes nothing.
  bool WritePasswordFile(const std::string& path, const std::string& password);

  // True when typed (UTF-8) is the password this holder stands for.
  bool MatchesPassword(const std::string& typed) const;

  // Takes the bytes of a password file.
  void SetFileContent(std::string_view bytes);

  Content content() const { return content_; }

  static constexpr size_t kEarlierFormSize = 18;

 private:
  Content content_ = Content::kEmpty;
  std::string stored_;  // CP932 text of the earlier form, or the digest text
};

// qor.qor of userFolder; empty without a user folder, never a name in the current folder.
std::string PasswordFilePath(const std::string& userFolder);

// A fresh holder reads qor.qor of userFolder; true when typed matches it.
bool VerifyPassword(const std::string& userFolder, const std::string& typed);

}  // namespace qor
