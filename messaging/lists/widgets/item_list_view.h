#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/list_column.h"
#include "framework/list_record.h"
#include "framework/record_table_model.h"
#include "framework/widgets/list_view_ex.h"
#include "framework/widgets/qor_view.h"

class QLabel;
class QMenu;
class QPagedPaintDevice;

namespace qor {

class CQorFrame;
class CItemListDoc;
struct ItemLogForm;

// What differs between the received and the sent list's windows.
struct ItemListWindowForm {
  const char* caption;      // "ＭＯＲＵＫＡ　受信簿": delete question, printout title
  const char* section;      // the view font's and the column widths' section
  const char* widthPrefix;  // "RcvListPosi"
  const std::vector<ListColumn<ListRecord>>& columns;
  std::vector<std::pair<char, QColor>> flagColours;
  const ItemLogForm& log;
  const char* countsPane;  // the status pane's object name
  // The store's viewer line: (kind, main window, frame, folder, ini, number, login).
  std::string (*viewerLine)(int, int, int, const std::string&, const std::string&, int, const std::string&);
};

// CItemListView: the window of an item list, the rows of its document's records newest first
// with the commands to open, delete, log and print them. The received and sent lists differ
// by their form and the hooks below.
class CItemListView : public CListViewEx, public CQorView {
  Q_OBJECT
 public:
  enum Command : int { kIdLog = 32771, kIdDelete = 32772, kIdFont = 32773 };

  ~CItemListView() override;

  void OnInitialUpdate() override;
  void OnDestroyView() override;

  // The rows from the records in memory, the counts of the last fill and the status pane.
  void FillList();

  // StartItemViewer: the viewer of the kind for the item's number, started by the document.
  bool StartItemViewer(int number, int kind);
  void OnDelete();
  void OnExportItemLog();
  void OnViewFont();
  // The printout of every row (the rows as shown) on the device.
  bool PrintList(QPagedPaintDevice* device);

  // The status pane's text.
  virtual QString StatusText() const = 0;

 protected:
  struct CommandEntry {
    int id;
    const char* text;
    std::function<void()> run;
    bool onToolBar;
  };

  CItemListView(CQorFrame* frame, CItemListDoc* document, const ItemListWindowForm& form);

  // The window's commands in menu order, then the print commands; the delete and log
  // commands also make the list menu.
  void AddCommands(const std::vector<CommandEntry>& entries);
  virtual void UpdateCommands();
  // The store's deletion of the marked records: 1 deleted, else failed (marks cleared).
  virtual int DeleteMarkedItems() = 0;
  // Loads the list file anew and fills the rows.
  virtual void Reload();
  // The double click on the selected records (copies, top to bottom).
  virtual void OpenSelected(const std::vector<ListRecord>& records) = 0;

  // The password of a confidential item: false when it was not given.
  bool PasswordGivenFor(const ListRecord& record);
  // The counts of the last fill by state: unread, read, deleted.
  const std::array<int, 3>& StateCounts() const { return counts_; }

  void focusInEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  CQorFrame* frame_;
  CItemListDoc* document_;
  const ItemListWindowForm& form_;
  std::unique_ptr<CRecordTableModel<ListRecord>> model_;

 private:
  void OnPrint(int command);

  QLabel* statusPane_ = nullptr;
  QMenu* listMenu_ = nullptr;
  std::array<int, 3> counts_{};
  bool filled_ = false;  // OnInitialUpdate ran: the frame may show before it
};

}  // namespace qor
