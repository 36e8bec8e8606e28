/*
 * Shows the user's received items as a sortable list and runs the commands on them. The model
 * keeps no copy of the records: it reads the document's store, so a change there reaches the
 * screen through FillReceivedList, which recounts, refills the model and updates the commands. The
 * list file is read again on a relayed message, when the focus returns and the file has changed,
 * and after a deletion. Three indexes are in play: a view row passes through the sort proxy to a
 * model row, and RecordOf turns that into a record index.
 */
#include "messaging/lists/QorRList/rcv_list_view.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QDateTime>
#include <QFileDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <optional>
#include <set>

#include "framework/command_ids.h"
#include "framework/list_sort_proxy.h"
#include "framework/record_list_model.h"
#include "framework/widgets/list_print_job.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_app.h"
#include "framework/widgets/qor_frame.h"
#include "main/widgets/password_input_dialog.h"
#include "messaging/common/item_store.h"
#include "messaging/lists/QorRList/rcv_list_doc.h"
#include "messaging/lists/item_log.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/shared_file.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

// The rows of the received list: the records from the last in the file to the first, each
// flagged by the document's confidential colour.
class CRcvListModel : public CRecordListModel {
 public:
  CRcvListModel(const CQorRcvListDoc& document, const ItemList& items)
      : CRecordListModel(Headings()), document_(document), items_(items) {}

  // The record index of a model row (newest first).
  int RecordOf(int row) const { return items_.GetSize() - 1 - row; }
  // The mapping is its own inverse: with 5 records, record 4 is row 0 and row 0 is record 4.
  int RowOf(int record) const { return items_.GetSize() - 1 - record; }

  // An item opened since the last fill shows no state word until the next fill.
  void MarkOpened(int record) {
    // Kept by record index, which stays valid only until the records are loaded again; Refill
    // therefore drops the set.
    opened_.insert(record);
    RecordChanged(RowOf(record));
  }
  void Refill() {
    opened_.clear();
    Reload();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DecorationRole && index.column() == 0) {
      // Image (kind - 1): a telephone memo, a mail.
      const bool memo = items_.GetAt(RecordOf(index.row())).kind == ToByte(ItemKind::kTelephoneMemo);
      return QApplication::style()->standardIcon(memo ? QStyle::SP_MessageBoxInformation : QStyle::SP_FileIcon);
    }
    return CRecordListModel::data(index, role);
  }

 protected:
  int RecordCount() const override { return items_.GetSize(); }
  std::string CellText(int row, int column) const override {
    // Blanks only the displayed word; the record itself is untouched, and the next fill shows its
    // state again.
    if (column == 0 && opened_.count(RecordOf(row))) return {};
    return ReceivedItemStore::Columns()[static_cast<size_t>(column)].text(items_.GetAt(RecordOf(row)));
  }
  char RowFlag(int row) const override {
    return ReceivedItemStore::RowFlag(items_.GetAt(RecordOf(row)), document_.ConfidentialColour());
  }

 private:
  // Static because the base class is constructed with the result before document_ and items_ are
  // set.
  static std::vector<Column> Headings() {
    std::vector<Column> headings;
    for (const ListColumn<ListRecord>& c : ReceivedItemStore::Columns()) {
      headings.push_back({std::string(c.heading), c.width});
    }
    return headings;
  }

  const CQorRcvListDoc& document_;
  const ItemList& items_;
  std::set<int> opened_;
};

namespace {

constexpr const char* kSection = "RcvList";
constexpr const char* kCaption = "ＭＯＲＵＫＡ　受信簿";

const ConnectArgs& Args() { return CQorApp::Instance()->Args(); }

}  // namespace

CQorRcvListView::CQorRcvListView(CQorFrame* frame, CQorRcvListDoc* document)
    : frame_(frame), document_(document),
      model_(std::make_unique<CRcvListModel>(*document, document->Store().Items())) {
  setObjectName(QStringLiteral("59648"));  // the view's id
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  SetFlagColours({{'1', QColor(255, 0, 0)}, {'2', QColor(0, 0, 255)}});
  // Every column's first click sorts ascending.
  SetListModel(model_.get(), std::vector<bool>(ReceivedItemStore::Columns().size(), true));
  // The commands must exist before the first UpdateCommands, which looks each of them up in the
  // frame.
  AddCommands();
  // Qt gives the view a new selection model with each setModel, so this connection has to follow
  // SetListModel.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateCommands(); });
}

// model_ is destroyed before the base view, so the view lets go of it first.
CQorRcvListView::~CQorRcvListView() { setModel(nullptr); }

// Registers the commands with the frame and places the same QAction objects in the File menu, the
// toolbar and the context menu, so enabling or disabling one in UpdateCommands shows wherever it
// appears.
void CQorRcvListView::AddCommands() {
  struct Entry {
    int id;
    const char* text;
    void (CQorRcvListView::*run)();
  };
  static const Entry kEntries[] = {
      {kIdDelete, "削除", &CQorRcvListView::OnDelete},
      {kIdLog, "ログ", &CQorRcvListView::OnExportItemLog},
      {kIdUnread, "未読", &CQorRcvListView::OnOpenFirstUnread},
      {kIdAllUnread, "全ての未読を見る", &CQorRcvListView::OnOpenAllUnread},
      {kIdFont, "ﾌｫﾝﾄ(&F)", &CQorRcvListView::OnViewFont},
  };
  QMenu* file = frame_->menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  for (const Entry& entry : kEntries) {
    QAction* action = frame_->AddCommand(entry.id, QString::fromUtf8(entry.text));
    // run is copied into the lambda so that each action keeps its own handler; this as context
    // ends the connection with the view.
    connect(action, &QAction::triggered, this, [this, run = entry.run] { (this->*run)(); });
    file->addAction(action);
    if (entry.id != kIdFont) frame_->ToolBar()->addAction(action);
  }
  frame_->Action(kIdDelete)->setShortcut(QKeySequence::Delete);
  frame_->Action(kIdDelete)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  static const std::pair<int, const char*> kPrint[] = {
      {kIdFilePrint, "印刷(&P)..."}, {kIdFilePrintDirect, "印刷"}, {kIdFilePrintPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"}};
  file->addSeparator();
  for (const auto& [id, text] : kPrint) {
    QAction* action = frame_->AddCommand(id, QString::fromUtf8(text));
    connect(action, &QAction::triggered, this, [this, id = id] { OnPrint(id); });
    file->addAction(action);
    if (id == kIdFilePrint) frame_->ToolBar()->addAction(action);
  }
  listMenu_ = new QMenu(this);
  listMenu_->addAction(frame_->Action(kIdDelete));
  listMenu_->addAction(frame_->Action(kIdLog));
  SetContextMenu(listMenu_);
  statusPane_ = new QLabel(frame_->statusBar());
  statusPane_->setObjectName(QStringLiteral("RcvListCounts"));
  // A pane of its own: status tips never cover it.
  frame_->statusBar()->insertPermanentWidget(0, statusPane_);
}

// Delete and log need a selection, the two unread commands an unread item at the last fill. Runs
// on each selection change and after each fill.
void CQorRcvListView::UpdateCommands() {
  const bool selected = selectionModel() && selectionModel()->hasSelection();
  frame_->Action(kIdLog)->setEnabled(selected);
  frame_->Action(kIdDelete)->setEnabled(selected);
  frame_->Action(kIdUnread)->setEnabled(unreadCount_ != 0);
  frame_->Action(kIdAllUnread)->setEnabled(unreadCount_ != 0);
}

// The colour setting is read before the fill because RowFlag uses it. Load's result is not needed
// here: the fill shows whatever the store holds.
void CQorRcvListView::OnInitialUpdate() {
  const ConnectArgs& args = Args();
  document_->ReadConfidentialColour(args.UserSettingsPath());
  LoadViewFont(kSection, args.MachineSettingsPath());
  LoadColumnWidths(args.UserSettingsPath(), kSection, "RcvListPosi");
  document_->Store().Load();
  FillReceivedList();
}

void CQorRcvListView::OnDestroyView() {
  SaveColumnWidths();
  SaveViewFont();
}

QString CQorRcvListView::StatusText() const {
  return QStringLiteral("未読 %1 通　既読 %2 通").arg(unreadCount_).arg(readCount_);
}

void CQorRcvListView::FillReceivedList() {
  const ItemList& items = document_->Store().Items();
  unreadCount_ = 0;
  readCount_ = 0;
  for (int i = 0; i < items.GetSize(); ++i) {
    // The conditional picks the counter to raise; a state other than kUnread counts as read.
    ++(items.GetAt(i).state == ToByte(ItemState::kUnread) ? unreadCount_ : readCount_);
  }
  model_->Refill();
  statusPane_->setText(StatusText());
  UpdateCommands();
}

void CQorRcvListView::Reload(bool deleteMarker) {
  // The marker goes before the list is read, so one written during the load is still there
  // afterwards. With an empty folder there is no marker path to build.
  if (deleteMarker && !document_->Store().UserFolder().empty()) {
    // A missing marker is not an error.
    DeleteSharedFile(ItemFilePath(document_->Store().UserFolder(), ItemFile::kMailMarker));
  }
  document_->Store().Load();  // every outcome refills the rows
  FillReceivedList();
}

// A change of the received items needs the file read again; new settings need only the colour and
// a refill from memory. The settings message is also passed on to the viewers.
void CQorRcvListView::OnRelayedMessage(unsigned message) {
  if (message == WM_RELOAD_RECEIVED) {
    Reload(true);
  } else if (message == WM_RELOAD_SETTINGS) {
    document_->RelaySettingsToViewers();
    document_->ReadConfidentialColour(Args().UserSettingsPath());
    FillReceivedList();
  }
}

void CQorRcvListView::focusInEvent(QFocusEvent* event) {
  CListViewEx::focusInEvent(event);
  // Compares only the file's time and size with the last load, so returning to an unchanged list
  // costs no read.
  if (!document_->Store().IsListFileUnchanged()) Reload(true);
}

bool CQorRcvListView::StartItemViewer(int number, int kind) {
  const ConnectArgs& args = Args();
  const std::string line = ReceivedItemStore::ItemViewerCommandLine(
      kind, args.mainWindow, static_cast<int>(frame_->Handle()), args.userFolder, args.iniName,
      number, CQorApp::Instance()->OwnRecord().loginName);
  return document_->StartChildProgram(line);
}

// The password comes before MarkRead, so a refused item is not marked read. True means that the
// index and password were accepted; the viewer's start is not part of the result.
bool CQorRcvListView::OpenReceivedItem(int recordIndex) {
  ReceivedItemStore& store = document_->Store();
  if (recordIndex < 0 || recordIndex >= store.Count()) return false;
  const ListRecord& record = store.Items().GetAt(recordIndex);
  if (ReceivedItemStore::IsConfidential(record) &&
      !PasswordInputDialog::AskForUserFolder(store.UserFolder(), this)) {
    return false;
  }
  if (store.MarkRead(recordIndex)) {
    model_->MarkOpened(recordIndex);  // the counts stay those of the last fill
  }
  StartItemViewer(record.numberB, record.kind);
  return true;
}

std::vector<int> CQorRcvListView::UnreadRecords() const {
  std::vector<int> unread;
  for (int row = 0; row < SortProxy()->rowCount(); ++row) {
    // Takes the view row through the proxy to the model row, then to the record: with 5 records
    // and no sorting, view row 1 is model row 1 and record 3.
    const int record = model_->RecordOf(SortProxy()->RecordIndex(row));
    if (document_->Store().Items().GetAt(record).state == ToByte(ItemState::kUnread)) {
      unread.push_back(record);
    }
  }
  return unread;
}

void CQorRcvListView::OnOpenFirstUnread() {
  const std::vector<int> unread = UnreadRecords();
  if (!unread.empty()) OpenReceivedItem(unread.front());
}

void CQorRcvListView::OnOpenAllUnread() {
  // Collected before the first item opens, because opening can change the states being searched.
  // Unread records 4, 2 and 0 from top to bottom open as 0, 2, 4.
  const std::vector<int> unread = UnreadRecords();
  // From the last row to the first; Cancel at a confidential item skips that item only.
  for (auto it = unread.rbegin(); it != unread.rend(); ++it) OpenReceivedItem(*it);
}

void CQorRcvListView::mouseDoubleClickEvent(QMouseEvent* event) {
  CListViewEx::mouseDoubleClickEvent(event);
  const std::vector<int> selected = SelectedRecords();
  // SelectedRecords gives model rows, hence RecordOf; with several selected, only the last one
  // returned opens.
  if (!selected.empty()) OpenReceivedItem(model_->RecordOf(selected.back()));
}

void CQorRcvListView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Delete)) {
    OnDelete();
    return;
  }
  CListViewEx::keyPressEvent(event);
}

void CQorRcvListView::OnDelete() {
  const std::vector<int> selected = SelectedRecords();
  // Needed although the command is disabled without a selection, since keyPressEvent calls this
  // method directly.
  if (selected.empty()) return;
  if (ShowMessage(kCaption, "削除しますか？", MessageButtons::kOkCancel, MessageIcon::kQuestion) !=
      MessageAnswer::kOk) {
    return;
  }
  ReceivedItemStore& store = document_->Store();
  // The marks are how the choice reaches DeleteReceivedItems, which takes no arguments.
  for (int row : selected) store.Items().GetAt(model_->RecordOf(row)).deleteMark = 1;
  // After a deletion the list is read again: items that arrived meanwhile are shown too.
  if (store.DeleteReceivedItems() == 1) store.Load();
  FillReceivedList();
}

void CQorRcvListView::OnExportItemLog() {
  const std::vector<int> selected = SelectedRecords();
  if (selected.empty()) return;
  QFileDialog dialog(this, QString::fromUtf8(ItemLogForm::Received().dialogTitle));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QStringLiteral("txt (*.txt)"), QStringLiteral("All (*.*)")});
  dialog.selectFile(QStringLiteral("maillog.txt"));
  // The overwrite prompt goes through the suite's message boxes, so that it is logged and can
  // be answered like every other.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (ExecModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path = dialog.selectedFiles().front().toStdString();
  if (FileExists(path) &&
      ShowMessage(ItemLogForm::Received().dialogTitle, LastPathComponent(path) + " は既に存在します。\n上書きしますか？",
                  MessageButtons::kYesNo, MessageIcon::kWarning) != MessageAnswer::kYes) {
    return;
  }
  ReceivedItemStore& store = document_->Store();
  std::vector<const ListRecord*> records;
  // Walks the selection backwards: if SelectedRecords gives rows 0, 1, 2 of 5 records, the log
  // gets records 2, 3, 4, in file order.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    records.push_back(&store.Items().GetAt(model_->RecordOf(*it)));
  }
  // A confidential body goes into the log only after the password; asked once per export.
  std::optional<bool> passwordGiven;
  ExportItemLog(path, ItemLogForm::Received(), store.UserFolder(), records, [&](const ListRecord& record) {
    if (!ReceivedItemStore::IsConfidential(record)) return true;
    // A refusal is kept as well: after one Cancel, the later confidential records get neither a
    // body nor a new prompt.
    if (!passwordGiven) passwordGiven = PasswordInputDialog::AskForUserFolder(store.UserFolder(), this);
    return *passwordGiven;
  });
}

void CQorRcvListView::OnViewFont() {
  CViewFont* font = ViewFont();
  if (!font || !font->Choose(this, this->font())) return;
  CViewFont::Apply(font->Font(), {this});
}

// Reads the cells through the sort proxy, so the printout has the order on screen and the state
// words blanked by MarkOpened.
bool CQorRcvListView::PrintList(QPagedPaintDevice* device) {
  QStringList headings;
  for (const ListColumn<ListRecord>& column : ReceivedItemStore::Columns()) {
    // The heading is passed with its length, as a view need not end in a zero byte.
    headings << QString::fromUtf8(column.heading.data(), static_cast<qsizetype>(column.heading.size()));
  }
  std::vector<QStringList> rows;
  for (int row = 0; row < SortProxy()->rowCount(); ++row) {
    QStringList texts;
    for (int c = 0; c < SortProxy()->columnCount(); ++c) {
      texts << SortProxy()->index(row, c).data(Qt::DisplayRole).toString();
    }
    rows.push_back(texts);
  }
  const QString now = QDateTime::fromSecsSinceEpoch(Clock::Now()).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
  const CListPrintJob job(QStringLiteral("ＭＯＲＵＫＡ　受信簿　：　") + now, headings, std::move(rows));
  return job.Print(device, font());
}

void CQorRcvListView::OnPrint(int command) {
  // The three print commands share this path; RunPrintCommand gets the id to tell them apart and
  // hands PrintList the printer to use.
  RunPrintCommand(command, this, [this](QPrinter* printer) { PrintList(printer); });
}

}  // namespace qor
