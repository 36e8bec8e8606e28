#pragma once

#include <QWidget>

#include "framework/widgets/qor_view.h"

class QLabel;
class QLineEdit;

namespace qor {

class CQorFrame;
class CQorTelMemoReadDoc;
class CTextFileEdit;

// The read-only memo form of both viewers, laid out like the form the memo was taken on;
// the sent side has the peer at the top and everything else 12 units lower.
class CQorTelMemoReadView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int {
    kDialogId = 101,
    kClose = 1000,
    kCopy = 1006,
    kWrittenTime = 1120,
    kCaller = 1121,
    kTelNumber = 1133,
    kPeerName = 1135,
    kMemoText = 1138,
  };

  static constexpr const char* kGoneText = "この電話メモは削除されたため表示できません。";

  CQorTelMemoReadView(CQorFrame* frame, CQorTelMemoReadDoc* document);

  void OnInitialUpdate() override;

 private:
  CQorFrame* frame_;
  CQorTelMemoReadDoc* document_;
  QLineEdit* caller_;
  QLineEdit* telNumber_;
  CTextFileEdit* memo_;
  QLabel* writtenTime_ = nullptr;
  QLabel* peerName_ = nullptr;
  QList<QWidget*> requests_;
};

}  // namespace qor
