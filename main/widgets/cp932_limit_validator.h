#pragma once

#include <QValidator>

// Refuses input past a limit in CP932 bytes, and characters without a CP932 form.
namespace qor {

class Cp932LimitValidator : public QValidator {
 public:
  Cp932LimitValidator(size_t maxBytes, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  size_t maxBytes_;
};

}  // namespace qor
