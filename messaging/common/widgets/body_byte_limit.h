#pragma once

#include <QObject>
#include <cstddef>

class QPlainTextEdit;

namespace qor {

// Keeps a body edit within its CP932 byte limit, each line end counted as CR LF: what is
// typed, pasted or inserted past the limit is dropped, never half a character, and so is
// everything from a character without a CP932 form on.
class BodyByteLimit : public QObject {
  Q_OBJECT

 public:
  BodyByteLimit(QPlainTextEdit& edit, size_t maxBytes);

 private:
  void Trim();

  QPlainTextEdit& edit_;
  size_t maxBytes_;
  int insertedAt_ = 0;
  int inserted_ = 0;
  bool trimming_ = false;
};

}  // namespace qor
