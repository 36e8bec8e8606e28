#pragma once

#include <QObject>
#include <array>

class QPushButton;
class QWidget;

namespace qor {

class CTextFileEdit;

// The two body edits of a form, one wrapping at its right edge (shown at the start) and one
// scrolling sideways, with the body buttons that the composer and the post entry share:
// 読込 reads a text file in at the caret, 切取り, コピー and 貼付 work on the shown edit,
// 折返し shows the other one with the text carried over.
class CBodyEditPair : public QObject {
  Q_OBJECT

 public:
  enum Control : int {
    kWrappedBody = 1005, kLoad = 1006, kCut = 1007, kCopy = 1008, kPaste = 1009,
    kWrapSwitch = 1011, kUnwrappedBody = 1014,
  };
  static constexpr const char* kLoadTitle = "ＭＯＲＵＫＡ　読込みファイル複写";
  static constexpr const char* kLoadFilter = "Txt (*.txt)|*.txt|All (*.*)|*.*||";

  // Creates the edits and the five buttons as children of the form, which places them.
  explicit CBodyEditPair(QWidget* form);

  CTextFileEdit* Wrapped() const { return wrapped_; }
  CTextFileEdit* Unwrapped() const { return unwrapped_; }
  CTextFileEdit* Visible() const;
  std::array<CTextFileEdit*, 2> Edits() const { return {wrapped_, unwrapped_}; }
  // 読込, 切取り, コピー and 貼付, in the order the forms place them one under the other.
  std::array<QPushButton*, 4> EditButtons() const { return {load_, cut_, copy_, paste_}; }
  QPushButton* LoadButton() const { return load_; }
  QPushButton* CutButton() const { return cut_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* PasteButton() const { return paste_; }
  QPushButton* WrapSwitchButton() const { return wrapSwitch_; }

  // Both edits over one rectangle (left, top, right, bottom).
  void Place(int left, int top, int right, int bottom) const;

 signals:
  // 折返し showed the other edit.
  void visibleEditChanged();

 private:
  void OnLoadFile();
  void OnWrapSwitch();

  QWidget* form_;
  CTextFileEdit* wrapped_;
  CTextFileEdit* unwrapped_;
  QPushButton* load_;
  QPushButton* cut_;
  QPushButton* copy_;
  QPushButton* paste_;
  QPushButton* wrapSwitch_;
};

}  // namespace qor
