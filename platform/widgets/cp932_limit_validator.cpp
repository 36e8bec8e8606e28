/*
 * Checks typed text by its encoded length in CP932 rather than by its character count.
 */
#include "platform/widgets/cp932_limit_validator.h"

#include "platform/cp932_codec.h"

namespace qor {

Cp932LimitValidator::Cp932LimitValidator(size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Cp932LimitValidator::validate(QString& input, int&) const {
  const std::optional<size_t> bytes = Cp932Codec::ByteCount(input.toStdString());
  // Never Intermediate, so an edit refuses the change at once; exactly maxBytes_ bytes still pass.
  return bytes && *bytes <= maxBytes_ ? Acceptable : Invalid;
}

}  // namespace qor
