/*
 * Loads a body file whole and turns it into UTF-8 text with plain line ends, reporting separately
 * a file that did not open and one that gave no bytes.
 */
#include "framework/body_text.h"

#include "framework/line_ends.h"
#include "framework/retry_file.h"
#include "framework/shifted_text.h"
#include "platform/cp932_codec.h"

namespace qor {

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
  // Unshifting comes before the search for the zero byte, which is meant for the plain text.
  if (kind >= 1 && kind <= 3) ShiftedText::Unshift(bytes);
  // The text ends at its first zero byte, as a zero-terminated buffer shows it.
  if (size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  body.status = BodyText::Status::kLoaded;
  body.length = length;
  body.text = FromCrLf(Cp932Codec::Decode(bytes));
  return body;
}

}  // namespace qor
