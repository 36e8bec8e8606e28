#pragma once

#include <QSplitter>
#include <memory>

#include "framework/widgets/qor_view.h"

class QAction;
class QLabel;
class QPlainTextEdit;

namespace qor {

class CMemoTitleModel;
class CQorFrame;
class CQorMemoDoc;
class CListViewEx;
class CSplitterPane;

// The memo store's window: the title list (CTitleView1) on the left, the memo's text
// (CMemoView) on the right, and the commands of both.
class CMemoSplitView : public QSplitter, public CQorView {
  Q_OBJECT
 public:
  // Command ids of the memo store.
  enum Command : int {
    kIdDelete = 32771,
    kIdRegister = 32772,
    kIdUpdate = 32773,
    kIdLowerLevel = 32774,
    kIdRaiseLevel = 32775,
    kIdNew = 32778,
  };
  // Section of the window's keys in the settings file.
  static constexpr char kSection[] = "Memo";

  CMemoSplitView(CQorFrame* frame, CQorMemoDoc* document);
  ~CMemoSplitView() override;

  void OnInitialUpdate() override;
  // A new document: the text pane emptied, the memo list loaded again, no memo current.
  void NewDocument();
  void OnDestroyView() override;

  CListViewEx* TitleList() const { return titles_; }
  QPlainTextEdit* TextPane() const { return text_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddCommand(int id, const char* text, void (CMemoSplitView::*run)());
  void FillTitleList();
  void ShowMemo();
  void UpdateCommands();
  void OnRowChosen(int record);

  void OnNew();
  void OnRegister();
  void OnUpdate();
  void OnDelete();
  void OnLowerLevel();
  void OnRaiseLevel();
  void OnFind();
  void OnPrint();
  void OnPrintPreview();
  void PrintText(int command);
  // ﾌｧｲﾙ and 編集 before the frame's 表示 and ﾍﾙﾌﾟ.
  void AddMenus();
  // The framework's document commands: a new document loads the memos again; open and save
  // read and write the text pane's whole text as the file's bytes (CP932, CR LF).
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OpenFile(const QString& path);

  CQorFrame* frame_;
  CQorMemoDoc* document_;
  std::unique_ptr<CMemoTitleModel> model_;
  CListViewEx* titles_;
  QPlainTextEdit* text_;
  QLabel* levelPane_;
  bool textActive_ = true;  // the text pane's commands act while it is the active view
  bool filling_ = false;
  CSplitterPane* pane_;  // the title list's width
};

}  // namespace qor
