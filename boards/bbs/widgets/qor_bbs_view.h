#pragma once

#include <QWidget>
#include <memory>
#include <utility>

#include "framework/widgets/qor_view.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPushButton;

namespace qor {

class BoardViewer;
class CListViewEx;
class CPostListModel;
class CQorBbsDoc;
class CQorFrame;
class CTextFileEdit;

// CQorBbsView: the form of the board viewer: the board selector, the posts of the shown
// board newest first, and the shown post with its expiry, attachments and body.
class CQorBbsView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  enum Command : int {
    kIdNewPost = 32771,
    kIdUpdatePost = 32772,
    kIdDeletePost = 32773,
    kIdNextUnread = 32774,
    kIdReadStatus = 32775,
    kIdMailToAuthor = 32776,
    kIdFont = 32777,
  };
  enum Control : int {
    kPostList = 1000,
    kBoardSelector = 1001,
    kSwitchNames = 1003,
    kSave = 1004,
    kOpen = 1005,
    kBody = 1006,
    kUnreadButton = 1007,
    kCopyButton = 1009,
    kWrapButton = 1010,
    kPlainBody = 1011,
    kNextBoard = 1013,
    kAttachments = 1014,
    kPreviousBoard = 1017,
    kExpiry = 1119,
  };
  static constexpr const char* kCountsPane = "BbsCounts";

  // The tool bar: 128, or 129 for the board administrator (no posting, updating or mail).
  static void AddCommands(CQorFrame& frame, bool administrator);

  CQorBbsView(CQorFrame& frame, CQorBbsDoc& document);
  ~CQorBbsView() override;

  void OnInitialUpdate() override;
  void OnRelayedMessage(unsigned message) override;
  void OnDestroyView() override;

  // OnBoardSelChange for the selector's entry.
  void OnBoardSelChange();
  void OnNextUnread();
  void OnDeletePost();
  void OnReadStatus();
  // The shown post on the device: the header on every page, then the unwrapped body lines.
  bool PrintPost(QPagedPaintDevice* device) const;

  CListViewEx* PostList() const { return list_; }
  const BoardViewer& Viewer() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FillBoardCombo();
  // The rest of OnBoardSelChange once the board is loaded: its rows, an empty post.
  void ShowLoadedBoard();
  // The board's rows anew with no post shown; a deletion keeps the expiry label as it was.
  void ShowPostRows();
  void FillPostList();
  void FillAttachmentListBox();
  void ShowPost(int record);
  // Makes the row as shown current and selected.
  void SelectShownRow(int row);
  void LayoutBoardView();
  void UpdateCommands();
  void StartEntry(const char* windowClass, const std::string& commandLine);
  void OnPrint(int command);
  int SelectedRecord() const;

  CQorFrame& frame_;
  CQorBbsDoc& document_;
  BoardViewer& viewer_;
  std::unique_ptr<CPostListModel> model_;
  QComboBox* boards_;
  QPushButton* next_;
  QPushButton* previous_;
  CListViewEx* list_;
  QPushButton* unread_;
  QLabel* expiry_;
  QListWidget* attachments_;
  QPushButton* save_;
  QPushButton* open_;
  QPushButton* switchNames_;
  CTextFileEdit* body_;
  CTextFileEdit* plainBody_;
  QPushButton* copy_;
  QPushButton* wrap_;
  QLabel* countsPane_ = nullptr;
  int screenWidth_ = 0;
  // The record of the row the user chose last (the oldest post after a fill): the search for
  // the next unread post starts after it.
  int currentRecord_ = -1;
  bool layoutReady_ = false;
  bool filling_ = false;
};

}  // namespace qor
