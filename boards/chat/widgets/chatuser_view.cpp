/*
 * Fills the pane with a list of the room's participants and reloads it whenever the document
 * signals a change. The signal arrives after the room has reloaded its participants, so the view
 * only has to refresh its rows.
 */
#include "boards/chat/widgets/chatuser_view.h"

#include "boards/chat/widgets/participant_list_box.h"
#include "boards/chat/widgets/qor_chat_doc.h"

namespace qor {

CChatuserView::CChatuserView(CQorChatDoc* document, QWidget* parent)
    : QWidget(parent),
      document_(document),
      list_(new CParticipantListBox(document->Room().Participants().Participants(),
                                    kParticipants, this)) {
  setObjectName(QString::number(kFormId));
  connect(document_, &CQorChatDoc::participantsChanged, this, &CChatuserView::OnUpdate);
}

CChatuserView::~CChatuserView() = default;

void CChatuserView::OnUpdate() { list_->Reload(); }

int CChatuserView::SelectedNumber() const { return list_->SelectedNumber(); }

void CChatuserView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  list_->setGeometry(rect());
}

}  // namespace qor
