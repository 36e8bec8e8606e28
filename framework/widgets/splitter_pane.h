#pragma once

#include <QObject>
#include <string>

class QSplitter;

namespace qor {

// The first pane of a splitter at the size and minimum size that a section of the user
// settings keeps (cxCur/cxMin, cyCur/cyMin): given when the splitter is first shown, which
// is when it knows the room it shares out, and written back at close: the stored size
// unless the user moved the splitter since (the frame's own fitting may shift it by a pixel).
class CSplitterPane : public QObject {
  Q_OBJECT
 public:
  // keyPrefix: "cx" or "cy"; the keys are prefix + "Cur" and prefix + "Min".
  CSplitterPane(QSplitter* splitter, std::string section, std::string keyPrefix, int defaultSize);

  // Reads both keys and gives the first pane its minimum size.
  void Load(const std::string& settings);
  // Writes both keys (best effort, as every placement key).
  void Save(const std::string& settings) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSplitter* splitter_;
  std::string section_;
  std::string keyPrefix_;
  int size_;
  int minimum_ = 0;
  bool placed_ = false;
  bool moved_ = false;
};

}  // namespace qor
