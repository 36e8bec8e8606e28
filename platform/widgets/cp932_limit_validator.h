#pragma once

#include <QValidator>

namespace qor {

// Holds an edit to a number of CP932 bytes: input past the limit, and characters that have
// no CP932 form, are refused, so a double-byte character is never split.
class Cp932LimitValidator : public QValidator {
 public:
  Cp932LimitValidator(size_t maxBytes, QObject* parent);

  State validate(QString& input, int& position) const override;

 private:
  size_t maxBytes_;
};

}  // namespace qor
