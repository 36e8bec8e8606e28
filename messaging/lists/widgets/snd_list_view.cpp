#include "messaging/lists/widgets/snd_list_view.h"

#include "messaging/lists/item_log.h"
#include "messaging/lists/widgets/snd_list_doc.h"
#include "platform/message_box.h"

namespace qor {

namespace {

const ItemListWindowForm& Form() {
  static const ItemListWindowForm form{
      .caption = "ＭＯＲＵＫＡ　送信簿",
      .section = "SndList",
      .widthPrefix = "SndListPosi",
      .columns = SentItemStore::Columns(),
      // Only flag 1 has a colour of its own here.
      .flagColours = {{'1', QColor(255, 0, 0)}},
      .log = ItemLogForm::Sent(),
      .countsPane = "SndListCounts",
      .viewerLine = &SentItemStore::ItemViewerCommandLine,
  };
  return form;
}

}  // namespace

CQorSndListView::CQorSndListView(CQorFrame* frame, CQorSndListDoc* document)
    : CItemListView(frame, document, Form()), sndDocument_(document) {
  AddCommands({
      {kIdDelete, "削除", [this] { OnDelete(); }, true},
      {kIdLog, "ログ", [this] { OnExportItemLog(); }, true},
      {kIdFont, "ﾌｫﾝﾄ(&F)...", [this] { OnViewFont(); }, false},
  });
}

QString CQorSndListView::StatusText() const {
  return QStringLiteral("未読 %1 通　受信 %2 通　削除 %3 通")
      .arg(StateCounts()[0])
      .arg(StateCounts()[1])
      .arg(StateCounts()[2]);
}

int CQorSndListView::DeleteMarkedItems() {
  return sndDocument_->Store().DeleteSentItems([](const ListRecord& record) {
    const std::string question = "送信先のメールも削除しますか？\n送信先：" + record.peerName + "\nタイトル：" + record.title;
    return ShowMessage(Form().caption, question, MessageButtons::kYesNo, MessageIcon::kQuestion) ==
           MessageAnswer::kYes;
  });
}

void CQorSndListView::OnRelayedMessage(unsigned message) {
  if (message == WM_RELOAD_SENT) {
    Reload();
  } else if (message == WM_RELOAD_SETTINGS) {
    // The viewers get no copy of it.
    sndDocument_->ReadConfidentialColour(sndDocument_->Args().UserSettingsPath());
    FillList();
  }
}

bool CQorSndListView::OpenSentRecord(const ListRecord& record) {
  if (!PasswordGivenFor(record)) return false;
  StartItemViewer(record.numberA, record.kind);
  return true;
}

void CQorSndListView::OpenSelected(const std::vector<ListRecord>& records) {
  // Copies, from the last row to the first: the focus coming back after a password dialog may
  // reload the records. Cancel at a confidential row skips that row only.
  for (auto it = records.rbegin(); it != records.rend(); ++it) OpenSentRecord(*it);
}

}  // namespace qor
