#include "boards/chat/widgets/chatuser_view.h"

#include <QHeaderView>

#include "boards/chat/widgets/qor_chat_doc.h"
#include "framework/widgets/record_list_view.h"

namespace qor {

namespace {

constexpr ListColumn<ChatParticipant> kColumns[] = {
    {"", 200, [](const ChatParticipant& participant) { return participant.handle; }},
};

}  // namespace

CChatuserView::CChatuserView(CQorChatDoc* document, QWidget* parent)
    : QWidget(parent),
      document_(document),
      model_(std::make_unique<CRecordTableModel<ChatParticipant>>(
          document->Room().Participants().Participants(), kColumns)),
      list_(new CRecordListView(this)) {
  setObjectName(QString::number(kFormId));
  list_->setObjectName(QString::number(kParticipants));
  list_->header()->hide();
  list_->header()->setStretchLastSection(true);
  list_->SetListModel(model_.get(), {});
  connect(document_, &CQorChatDoc::participantsChanged, this, &CChatuserView::OnUpdate);
}

CChatuserView::~CChatuserView() = default;

void CChatuserView::OnUpdate() { model_->Reload(); }

int CChatuserView::SelectedNumber() const {
  const std::optional<int> row = list_->SelectedRecord();
  return row ? model_->RecordAt(*row).number : 0;
}

void CChatuserView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  list_->setGeometry(rect());
}

}  // namespace qor
