#include "messaging/telmemo/widgets/qor_tel_memo_read_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>

#include "framework/command_ids.h"
#include "framework/widgets/button_commands.h"
#include "framework/widgets/dialog_kit.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/text_file_edit.h"
#include "messaging/common/widgets/gone_item.h"
#include "messaging/telmemo/widgets/qor_tel_memo_read_doc.h"

namespace qor {
namespace {

constexpr int kFormWidth = 169;
constexpr int kFormHeight = 212;

// The form in dialog units of its 9-point font; the sent side's form sits `shift` lower.
struct Place {
  int left, top, width, height;
  // Three pixels for two units, rounded down: the form of 169 x 212 units becomes 253 x 318
  // pixels. The shift is added before scaling, so 12 units move a control by 18 pixels.
  QRect At(int shift) const {
    return QRect(left * 3 / 2, (top + shift) * 3 / 2, width * 3 / 2, height * 3 / 2);
  }
};

struct RequestButton {
  int id;
  TelRequest request;
  Place place;
};
// The rows must follow the TelRequest values from 1 upwards, since OnInitialUpdate finds the
// button at the value minus one.
const RequestButton kRequestButtons[] = {
    {1126, TelRequest::kCallBack, {4, 44, 96, 12}},
    {1127, TelRequest::kWillCallAgain, {4, 76, 78, 12}},
    {1128, TelRequest::kHasMessage, {4, 88, 74, 12}},
};

QLineEdit* ReadOnlyEdit(QWidget* parent, int id, QRect place) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  edit->setGeometry(place);
  return edit;
}

}  // namespace

CQorTelMemoReadView::CQorTelMemoReadView(CQorFrame* frame, CQorTelMemoReadDoc* document)
    : frame_(frame), document_(document) {
  const bool sent = document->Side() == TelMemoSide::kSent;
  const int shift = sent ? 12 : 0;
  setObjectName(QString::number(kDialogId));
  setFixedSize(Place{0, 0, kFormWidth, kFormHeight}.At(0).size());

  // In the order of the form.
  caller_ = ReadOnlyEdit(this, kCaller, Place{4, 24, 120, 16}.At(shift));
  QPushButton* close = DialogButton(this, kClose, QStringLiteral("終了"));
  close->setDefault(true);
  close->setGeometry(Place{112, 4, 50, 14}.At(0));
  for (const RequestButton& r : kRequestButtons) {
    // Left enabled: a click changes only what is shown.
    auto* radio = new QRadioButton(QString::fromUtf8(TelRequestText(r.request)), this);
    radio->setObjectName(QString::number(r.id));
    radio->setGeometry(r.place.At(shift));
    requests_.push_back(radio);
    if (r.request == TelRequest::kCallBack) {
      telNumber_ = ReadOnlyEdit(this, kTelNumber, Place{30, 56, 78, 15}.At(shift));
    }
  }
  memo_ = new CTextFileEdit(this);
  memo_->setObjectName(QString::number(kMemoText));
  memo_->setReadOnly(true);
  memo_->setGeometry(Place{4, 104, 156, 90}.At(shift));
  writtenTime_ = PlainLabel(QString(), this, kWrittenTime);
  writtenTime_->setGeometry(Place{4, 8, 104, 12}.At(shift));
  PlainLabel(QStringLiteral("様より"), this)->setGeometry(Place{132, 28, 27, 12}.At(shift));
  PlainLabel(QStringLiteral("℡"), this)->setGeometry(Place{16, 62, 10, 12}.At(shift));
  peerName_ = PlainLabel(QString(), this, kPeerName);
  if (sent) {
    peerName_->setGeometry(Place{4, 4, 96, 9}.At(0));
  } else {
    PlainLabel(QStringLiteral("（受）"), this)->setGeometry(Place{40, 196, 19, 9}.At(0));
    peerName_->setGeometry(Place{64, 196, 96, 9}.At(0));
  }
  QPushButton* copy = EditButton(this, kCopy, EditAction::kCopy, memo_);
  copy->setGeometry((sent ? Place{116, 80, 48, 16} : Place{116, 84, 48, 16}).At(0));

  connect(close, &QPushButton::clicked, frame_, &QWidget::close);
  // A fixed-size form without tool bar and status bar.
  frame_->ToolBar()->hide();
  frame_->statusBar()->hide();
  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdAppExit},
      kHelpMenu, {kIdHelpFinder}, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
  frame_->BindPaneKeys();
  AddButtonCommands(*frame_, {close, copy});
}

void CQorTelMemoReadView::OnInitialUpdate() {
  const TelMemoReading& reading = document_->Reading();
  // After the format message of a broken list the window stays with its empty form; a memo
  // deleted meanwhile is told and the window goes.
  if (reading.LoadResult() == 0) {
    CloseGoneItemViewer(frame_, false, kGoneText);
    return;
  }
  const ListRecord& record = reading.Record();
  writtenTime_->setText(QString::fromStdString(reading.WrittenTimeText()));
  caller_->setText(QString::fromStdString(record.GetTitle()));
  telNumber_->setText(QString::fromStdString(record.telNumber));
  peerName_->setText(QString::fromStdString(reading.PeerText()));
  const int request = static_cast<int>(reading.Request());
  if (request > 0) static_cast<QRadioButton*>(requests_[request - 1])->setChecked(true);
  // A memo sent without text has no body file: the edit stays empty.
  const std::string body = reading.BodyPath();
  if (!body.empty()) memo_->LoadTextIntoEdit(body, record.type, false);
}

}  // namespace qor
