#pragma once

#include <memory>
#include <string>

#include "framework/widgets/qor_view.h"
#include "framework/widgets/list_view_ex.h"

class QLabel;
class QMenu;
class QPagedPaintDevice;

namespace qor {

class CQorFrame;
class CQorRcvListDoc;
class CRcvListModel;

// CQorRcvListView: the rows of the received items, newest first, with the commands to open,
// delete, log and print them.
class CQorRcvListView : public CListViewEx, public CQorView {
  Q_OBJECT
 public:
  enum Command : int {
    kIdLog = 32771,
    kIdDelete = 32772,
    kIdFont = 32773,
    kIdUnread = 32774,
    kIdAllUnread = 32775,
  };

  CQorRcvListView(CQorFrame* frame, CQorRcvListDoc* document);
  ~CQorRcvListView() override;

  void OnInitialUpdate() override;
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

  // FillReceivedList: the rows from the records in memory and the status pane.
  void FillReceivedList();
  // OpenReceivedItem: false when the password was not given.
  bool OpenReceivedItem(int recordIndex);
  // StartItemViewer.
  bool StartItemViewer(int number, int kind);

  void OnDelete();
  void OnExportItemLog();
  void OnOpenFirstUnread();
  void OnOpenAllUnread();
  void OnViewFont();
  // The printout of every row (the rows as shown) on the device.
  bool PrintList(QPagedPaintDevice* device);

  // The status pane's text, "未読 %d 通　既読 %d 通".
  QString StatusText() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Reload(bool deleteMarker);
  void AddCommands();
  void UpdateCommands();
  // The record indexes of the rows whose record is unread, top to bottom.
  std::vector<int> UnreadRecords() const;
  void OnPrint(int command);

  CQorFrame* frame_;
  CQorRcvListDoc* document_;
  std::unique_ptr<CRcvListModel> model_;
  QLabel* statusPane_ = nullptr;
  QMenu* listMenu_ = nullptr;
  int unreadCount_ = 0;
  int readCount_ = 0;
};

}  // namespace qor
