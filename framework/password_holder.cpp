#include "framework/password_holder.h"

#include <crypt.h>
#include <dlfcn.h>

#include <memory>
#include <optional>

#include "framework/network_file.h"
#include "framework/retry_file.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"
#include "platform/win32_error.h"

namespace qor {
namespace {

constexpr std::string_view kDigestPrefix = "$y$";
constexpr unsigned kReadFlags = kModeRead | kShareDenyWrite;

bool IsDigestText(std::string_view text) {
  if (text.size() < kDigestPrefix.size() || text.size() >= CRYPT_OUTPUT_SIZE ||
      text.substr(0, kDigestPrefix.size()) != kDigestPrefix) {
    return false;
  }
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    c == '.' || c == '/' || c == '$';
    if (!ok) return false;
  }
  return true;
}

// The hash library (libxcrypt's soname) is loaded with the first password set or checked:
// most starts of the programs that hold a password check none.
constexpr const char* kCryptLibrary = "libcrypt.so.1";

struct CryptEntries {
  decltype(&crypt_rn) crypt = nullptr;
  decltype(&crypt_gensalt_rn) gensalt = nullptr;
};

// Both null where the library cannot be loaded: no password can then be set or checked.
const CryptEntries& CryptLibrary() {
  static const CryptEntries entries = [] {
    CryptEntries found;
    void* library = dlopen(kCryptLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return found;
    found.crypt = reinterpret_cast<decltype(&crypt_rn)>(dlsym(library, "crypt_rn"));
    found.gensalt = reinterpret_cast<decltype(&crypt_gensalt_rn)>(dlsym(library, "crypt_gensalt_rn"));
    return found.crypt && found.gensalt ? found : CryptEntries{};
  }();
  return entries;
}

// crypt_rn of phrase with setting; nullopt when the library refuses the setting.
std::optional<std::string> Crypt(const std::string& phrase, const std::string& setting) {
  if (!CryptLibrary().crypt) return std::nullopt;
  auto data = std::make_unique<crypt_data>();
  const char* out = CryptLibrary().crypt(phrase.c_str(), setting.c_str(), data.get(), sizeof *data);
  if (!out || out[0] == '*') return std::nullopt;
  return std::string(out);
}

std::optional<std::string> MakeDigest(const std::string& phrase) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  // No random bytes given: the library draws the salt from the system's generator.
  if (!CryptLibrary().gensalt ||
      !CryptLibrary().gensalt(kDigestPrefix.data(), 0, nullptr, 0, setting, sizeof setting)) {
    return std::nullopt;
  }
  std::optional<std::string> digest = Crypt(phrase, setting);
  if (!digest || digest->size() == PasswordHolder::kEarlierFormSize) return std::nullopt;
  return digest;
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

void PasswordHolder::SetFileContent(std::string_view bytes) {
  stored_.clear();
  if (bytes.size() == kEarlierFormSize) {
    // Each value is a password byte (signed) plus the key, the day of the month it was written.
    const auto key = static_cast<unsigned char>(bytes[0]);
    for (size_t i = 0; i < 8; ++i) {
      const auto value = static_cast<unsigned char>(bytes[2 + 2 * i]);
      const auto c = static_cast<char>(static_cast<unsigned char>(value - key));
      if (c == '\0') break;
      stored_ += c;
    }
    content_ = Content::kEarlier;
  } else if (IsDigestText(bytes)) {
    stored_ = std::string(bytes);
    content_ = Content::kDigest;
  } else {
    content_ = Content::kUnusable;
  }
}

bool PasswordHolder::ReadPasswordFile(const std::string& path) {
  CRetryFile file;
  int error = kErrorNone;
  if (path.empty() || !file.Open(path, kReadFlags, &error)) {
    const bool missing =
        !path.empty() && (error == kErrorFileNotFound || error == kErrorPathNotFound);
    content_ = missing ? Content::kEmpty : Content::kUnusable;
    stored_.clear();
    return false;
  }
  std::string bytes;
  if (!file.ReadAll(&bytes)) {
    content_ = Content::kUnusable;
    stored_.clear();
    return true;
  }
  SetFileContent(bytes);
  return true;
}

bool PasswordHolder::WritePasswordFile(const std::string& path, const std::string& password) {
  if (path.empty()) return false;
  std::optional<std::string> phrase = Cp932Codec::Encode(password);
  if (!phrase) return false;
  std::optional<std::string> digest = MakeDigest(*phrase);
  if (!digest) return false;

  if (!ReplaceFileWhole(path, *digest, MissingFolder::kCreate)) return false;
  content_ = Content::kDigest;
  stored_ = std::move(*digest);
  return true;
}

bool PasswordHolder::MatchesPassword(const std::string& typed) const {
  std::optional<std::string> phrase = Cp932Codec::Encode(typed);
  if (!phrase) return false;
  switch (content_) {
    case Content::kEmpty:
      return phrase->empty();
    case Content::kEarlier:
      return *phrase == stored_;
    case Content::kDigest: {
      std::optional<std::string> digest = Crypt(*phrase, stored_);
      return digest && ConstantTimeEqual(*digest, stored_);
    }
    case Content::kUnusable:
      return false;
  }
  return false;
}

std::string PasswordFilePath(const std::string& userFolder) {
  return userFolder.empty() ? std::string() : NetworkFilePath(userFolder, NetworkFile::kPasswordFile);
}

bool VerifyPassword(const std::string& userFolder, const std::string& typed) {
  PasswordHolder holder;
  holder.ReadPasswordFile(PasswordFilePath(userFolder));
  return holder.MatchesPassword(typed);
}

}  // namespace qor
