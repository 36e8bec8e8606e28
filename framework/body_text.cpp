#include "framework/body_text.h"

#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/cp932_codec.h"

namespace qor {
namespace {

std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

BodyText ReadBodyText(const std::string& path, int kind) {
  BodyText body;
  CRetryFile file;
  if (!file.Open(path, kModeRead | kShareDenyWrite)) return body;
  const int64_t length = file.Length();
  std::string bytes;
  if (length <= 0 || !file.ReadAll(&bytes) || bytes.empty()) {
    body.status = BodyText::Status::kEmpty;
    return body;
  }
  if (kind >= 1 && kind <= 3) ShiftedText::Unshift(bytes);
  // The text ends at its first zero byte, as a zero-terminated buffer shows it.
  if (size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  body.status = BodyText::Status::kLoaded;
  body.length = length;
  body.text = WithoutCarriageReturns(Cp932Codec::Decode(bytes));
  return body;
}

}  // namespace qor
