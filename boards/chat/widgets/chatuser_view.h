#pragma once

#include <QWidget>
#include "framework/widgets/qor_view.h"

namespace qor {

class CQorChatDoc;
class CParticipantListBox;

// The right pane: one row per participant, in USER.QOR's order.
class CChatuserView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Control : int { kFormId = 147, kParticipants = 1002 };

  explicit CChatuserView(CQorChatDoc* document, QWidget* parent = nullptr);
  ~CChatuserView() override;

  void OnInitialUpdate() override { OnUpdate(); }
  // Refills the list from the document.
  void OnUpdate();

  // The selected participant's user number, 0 when none is selected.
  int SelectedNumber() const;
  CParticipantListBox* List() const { return list_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CQorChatDoc* document_;
  CParticipantListBox* list_;
};

}  // namespace qor
