/*
 * Shows the memo titles beside the text of the current memo and turns menu, tool bar, drop and
 * focus events into calls on the document's store. The constructor wires the commands, and
 * OnInitialUpdate loads the memos and creates the title model, which must exist before the list is
 * filled or a row chosen. After a command has changed the store, FillTitleList brings the rows up
 * to date and ShowMemo the text and level. UpdateCommands derives the enabled commands from the
 * store, the text pane and the pane last focused.
 */
#include "organizer/memo/widgets/memo_split_view.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "framework/command_ids.h"
#include "framework/line_ends.h"
#include "framework/list_sort_proxy.h"
#include "framework/widgets/body_print_job.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_file_dialog.h"
#include "framework/widgets/splitter_pane.h"
#include "framework/widgets/list_view_ex.h"
#include "organizer/memo/widgets/memo_doc.h"
#include "organizer/memo/widgets/memo_find_dlg.h"
#include "organizer/memo/widgets/memo_title_model.h"
#include "organizer/memo/widgets/title_input_dlg.h"
#include "platform/cp932_codec.h"
#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/profile_string.h"
#include "platform/shared_file.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {
namespace {

constexpr int kDefaultCxCur = 200;
constexpr char kNotRegistered[] = "メモを登録できませんでした";
constexpr char kNotUpdated[] = "メモを更新できませんでした";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A text that was not stored (a file failure, a character without a CP932 form) is told.
void TellNotStored(const char* text) {
  ShowAppMessage(text, MessageButtons::kOk, MessageIcon::kWarning);
}

}  // namespace

CMemoSplitView::CMemoSplitView(CQorFrame* frame, CQorMemoDoc* document)
    : QSplitter(Qt::Horizontal), frame_(frame), document_(document) {
  setObjectName(QString::number(kIdPaneFirst));
  setChildrenCollapsible(false);
  titles_ = new CListViewEx(this);
  titles_->setObjectName(QStringLiteral("TitleView"));
  titles_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // Several rows can be selected, so that one delete command can take them all.
  titles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("MemoView"));
  addWidget(titles_);
  addWidget(text_);
  // Both panes report their focus to eventFilter, which decides whether the text commands are
  // enabled.
  titles_->installEventFilter(this);
  text_->installEventFilter(this);
  pane_ = new CSplitterPane(this, kSection, "cx", kDefaultCxCur);

  // The status bar's second pane shows the level: a pane of its own after the text pane, so
  // that no status tip covers it.
  levelPane_ = new QLabel(frame_->statusBar());
  levelPane_->setObjectName(QStringLiteral("LevelPane"));
  levelPane_->setMinimumWidth(120);
  frame_->statusBar()->insertPermanentWidget(0, levelPane_);

  // One line per command of this view: its id, its text and the method it runs.
  struct Row {
    int id;
    const char* text;
    void (CMemoSplitView::*run)();
  };
  const Row rows[] = {
      {kIdNew, "新規", &CMemoSplitView::OnNew},
      {kIdDelete, "メモの削除", &CMemoSplitView::OnDelete},
      {kIdRegister, "メモの登録", &CMemoSplitView::OnRegister},
      {kIdUpdate, "メモの更新", &CMemoSplitView::OnUpdate},
      {kIdLowerLevel, "１つ前のレベル", &CMemoSplitView::OnLowerLevel},
      {kIdRaiseLevel, "１つ後のレベル", &CMemoSplitView::OnRaiseLevel},
      {kIdEditFind, "検索(&F)...", &CMemoSplitView::OnFind},
      {kIdFilePrint, "印刷(&P)...", &CMemoSplitView::OnPrint},
      {kIdFilePrintPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", &CMemoSplitView::OnPrintPreview},
      {kIdFileNew, "新規作成(&N)", &CMemoSplitView::OnFileNew},
      {kIdFileOpen, "開く(&O)...", &CMemoSplitView::OnFileOpen},
      {kIdFileSave, "上書き保存(&S)", &CMemoSplitView::OnFileSave},
  };
  const std::pair<int, QKeySequence> keys[] = {{kIdFileNew, QKeySequence::New},
                                               {kIdFileOpen, QKeySequence::Open},
                                               {kIdFileSave, QKeySequence::Save}};
  QToolBar* bar = frame_->ToolBar();
  // New buttons go in front of the tool bar's first action. On an empty bar this is null, and
  // insertAction then appends.
  QAction* about = bar->actions().isEmpty() ? nullptr : bar->actions().first();
  // The edit view's own editing, acting on the text pane; all but undo on the tool bar.
  const struct {
    int id;
    const char* text;
    void (QPlainTextEdit::*slot)();
  } edits[] = {
      {kIdEditUndo, "元に戻す", &QPlainTextEdit::undo},
      {kIdEditCut, "切り取り", &QPlainTextEdit::cut},
      {kIdEditCopy, "ｺﾋﾟｰ", &QPlainTextEdit::copy},
      {kIdEditPaste, "貼り付け", &QPlainTextEdit::paste},
  };
  // These go straight to the text pane's slots and need no method here.
  for (const auto& edit : edits) {
    QAction* action = frame_->AddCommand(edit.id, QString::fromUtf8(edit.text));
    connect(action, &QAction::triggered, text_, edit.slot);
    if (edit.id != kIdEditUndo) bar->insertAction(about, action);
  }
  for (const Row& row : rows) {
    QAction* action = AddCommand(row.id, row.text, row.run);
    if (row.id == kIdFilePrint) bar->insertAction(about, action);
    // A test on the numeric range of ids: renumbering them, or adding a command inside the range,
    // changes which buttons the tool bar gets.
    if (row.id >= kIdDelete && row.id <= kIdNew) bar->insertAction(about, action);
  }
  // Only after the loops above, since the actions looked up here are created there.
  for (const auto& [id, key] : keys) frame_->Action(id)->setShortcut(key);
  AddMenus();
  // The edit view's own commands follow its state: a selection, an undo, the clipboard.
  connect(text_, &QPlainTextEdit::copyAvailable, this, &CMemoSplitView::UpdateCommands);
  connect(text_, &QPlainTextEdit::undoAvailable, this, &CMemoSplitView::UpdateCommands);
  // The clipboard can change from another program too, and paste has to follow it.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
          &CMemoSplitView::UpdateCommands);
  // Dropped files open as Ctrl+O does.
  frame_->setAcceptDrops(true);
  // Drops reach the frame and not this widget, so they are caught through the filter.
  frame_->installEventFilter(this);
}

CMemoSplitView::~CMemoSplitView() = default;

// Adds a command to the frame and ties it to a method of this view; the returned action lets the
// caller place it on the tool bar.
QAction* CMemoSplitView::AddCommand(int id, const char* text, void (CMemoSplitView::*run)()) {
  QAction* action = frame_->AddCommand(id, QString::fromUtf8(text));
  connect(action, &QAction::triggered, this, run);
  return action;
}

// Each menu starts with its heading entry, and the lines after it belong to that menu until the
// next heading.
void CMemoSplitView::AddMenus() {
  static constexpr FrameMenuLine kMenus[] = {
      kFileMenu, {kIdFileNew}, {kIdFileOpen}, {kIdFileSave}, {kMenuSeparator},
      {kIdFilePrint}, {kIdFilePrintPreview}, {kIdFilePrintSetup}, {kMenuSeparator}, {kIdAppExit},
      kEditMenu, {kIdEditUndo}, {kMenuSeparator}, {kIdEditCut}, {kIdEditCopy},
      {kIdEditPaste}, {kMenuSeparator}, {kIdEditFind},
      kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar},
      kHelpMenu, {kIdAppAbout},
  };
  frame_->BuildMenus(kMenus);
}

// Common to the first display and the New command of the file menu. Load leaves no memo current,
// and the title list is not refreshed here: callers go on to FillTitleList and ShowMemo.
void CMemoSplitView::NewDocument() {
  MemoStore& store = document_->Store();
  document_->SetTitle(Q(store.Place().loginName));
  text_->clear();
  store.Load();
}

void CMemoSplitView::OnInitialUpdate() {
  MemoStore& store = document_->Store();
  // The memos are loaded before the model is built on the store.
  NewDocument();
  const std::string& settings = store.Place().settingsPath;
  pane_->Load(settings);

  model_ = std::make_unique<CMemoTitleModel>(store);
  // One flag per column, so three entries when connected and five for a store on its own.
  titles_->SetListModel(model_.get(), std::vector<bool>(model_->Columns().size(), true));
  titles_->LoadColumnWidths(settings, kSection, "TitlePosi");
  // Connected only once the model is set, because OnRowChosen uses it.
  connect(titles_, &CListViewEx::RowChosen, this, &CMemoSplitView::OnRowChosen);
  FillTitleList();
  ShowMemo();
  text_->setFocus();
}

// Writes the column widths and the splitter position back, the counterpart of the loads in
// OnInitialUpdate.
void CMemoSplitView::OnDestroyView() {
  titles_->SaveColumnWidths();
  const std::string& settings = document_->Store().Place().settingsPath;
  pane_->Save(settings);
}

bool CMemoSplitView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_) {
    if (event->type() == QEvent::DragEnter) {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
      // Returning true ends the handling here, so the frame does not see drag-enter and drop
      // events, even those without a usable file.
      return true;
    }
    if (event->type() == QEvent::Drop) {
      const QList<QUrl> urls = static_cast<QDropEvent*>(event)->mimeData()->urls();
      // Only the first of several dropped files is opened, as the pane holds one text; an address
      // that is not a local file is ignored.
      if (!urls.isEmpty() && urls.first().isLocalFile()) OpenFile(urls.first().toLocalFile());
      return true;
    }
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    // Changes only when one of the two panes gains the focus. While a menu or dialog has it, the
    // pane used last still counts, so its commands stay usable.
    textActive_ = watched == text_;
    UpdateCommands();
  }
  return QSplitter::eventFilter(watched, event);
}

void CMemoSplitView::FillTitleList() {
  // The flag makes OnRowChosen ignore choices reported while the rows are rebuilt; otherwise a
  // mere refresh could change the current memo and overwrite the text pane.
  filling_ = true;
  model_->SetFocusRecord(-1);
  model_->Reload();
  filling_ = false;
  UpdateCommands();
}

// Replaces whatever was typed in the text pane and resets its undo history, so commands that must
// keep the text do not call it. Without a current memo the pane becomes empty.
void CMemoSplitView::ShowMemo() {
  const MemoStore& store = document_->Store();
  levelPane_->setText(Q(store.LevelText()));
  text_->setPlainText(Q(store.CurrentText()));
  UpdateCommands();
}

// Run after each change of focus, selection, undo state, clipboard or store. Commands on the text
// need the text pane to be the active one; delete and the level commands depend on the store
// alone, so they also work from the title list.
void CMemoSplitView::UpdateCommands() {
  const MemoStore& store = document_->Store();
  const bool selection = text_->textCursor().hasSelection();
  const std::pair<int, bool> states[] = {
      {kIdNew, textActive_},
      {kIdRegister, textActive_},
      {kIdUpdate, textActive_ && store.CanUpdate()},
      {kIdEditUndo, textActive_ && text_->document()->isUndoAvailable()},
      {kIdEditCut, textActive_ && selection},
      {kIdEditCopy, textActive_ && selection},
      {kIdEditPaste, textActive_ && text_->canPaste()},
      {kIdEditFind, textActive_},
      {kIdDelete, store.CanDelete()},
      {kIdLowerLevel, store.CanLowerLevel()},
      {kIdRaiseLevel, store.CanRaiseLevel()},
  };
  for (const auto& [id, enabled] : states) {
    // An id for which the frame has no action is skipped.
    if (QAction* action = frame_->Action(id)) action->setEnabled(enabled);
  }
}

void CMemoSplitView::OnRowChosen(int record) {
  if (filling_) return;
  // The model's focus record and the store's current memo are set together, so that the row marked
  // is the one shown.
  model_->SetFocusRecord(record);
  document_->Store().SelectMemo(record);
  ShowMemo();
}

// Empties only the pane. The current memo stays chosen, and an update would still go to it.
void CMemoSplitView::OnNew() { text_->clear(); }

void CMemoSplitView::OnRegister() {
  CTitleInputDlg dialog(frame_);
  // A cancelled dialog leaves both store and text untouched.
  if (ExecModalDialog(dialog) != QDialog::Accepted) return;
  const bool stored =
      document_->Store().Register(dialog.Title(), text_->toPlainText().toStdString()) != 0;
  FillTitleList();
  if (!stored) {
    // The text stays in the pane: showing the current memo over it would lose it.
    TellNotStored(kNotRegistered);
    return;
  }
  // A new memo does not become current, so this brings back the memo that was current before, or
  // an empty pane if there was none.
  ShowMemo();
}

void CMemoSplitView::OnUpdate() {
  MemoStore& store = document_->Store();
  if (!store.CanUpdate()) return;
  const bool stored = store.Update(text_->toPlainText().toStdString());
  // The update time, and on its own the level, have changed in the row. The text pane is not set
  // again: it already holds the text, and after a failure that text would be lost.
  FillTitleList();
  levelPane_->setText(Q(store.LevelText()));
  if (!stored) TellNotStored(kNotUpdated);
}

void CMemoSplitView::OnDelete() {
  MemoStore& store = document_->Store();
  std::vector<int> indexes = titles_->SelectedRecords();
  // With no row selected the command applies to the current memo.
  if (indexes.empty() && store.CurrentMemo() >= 0) indexes.push_back(store.CurrentMemo());
  // On a no the list, the current memo and the text stay as they are. On a yes the store has
  // already loaded its list anew, so rows and text must both follow.
  if (!store.ConfirmAndDelete(indexes)) return;
  FillTitleList();
  ShowMemo();
}

// The store checks the limits itself: at level 1 the call changes nothing and the same text is
// shown again.
void CMemoSplitView::OnLowerLevel() {
  document_->Store().LowerLevel();
  ShowMemo();
}

void CMemoSplitView::OnRaiseLevel() {
  document_->Store().RaiseLevel();
  ShowMemo();
}

void CMemoSplitView::OnFind() {
  CMemoFindDlg dialog(frame_);
  if (ExecModalDialog(dialog) != QDialog::Accepted || dialog.Word().isEmpty()) return;
  // The search runs from the cursor to the end and selects a hit. A word that occurs only above
  // the cursor is missed here and found by the second search from the top.
  if (text_->find(dialog.Word())) return;
  // From the top once more before telling that the word is not there.
  QTextCursor cursor = text_->textCursor();
  cursor.movePosition(QTextCursor::Start);
  text_->setTextCursor(cursor);
  if (text_->find(dialog.Word())) return;
  // As the edit view tells a word that is not there: a beep, no box.
  QApplication::beep();
}

void CMemoSplitView::OnFileNew() {
  NewDocument();
  // The store was loaded anew, so the rows must be rebuilt before they are used as indexes again.
  FillTitleList();
  ShowMemo();
}

void CMemoSplitView::OnFileOpen() {
  CQorFileDialog dialog(frame_, QStringLiteral("開く"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (ExecModalDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFile(dialog.selectedFiles().first());
}

// Shared by the open command and dropped files. The file goes into the text pane as plain CP932
// text, without the shift used for memos. No memo is registered and the current one stays, so the
// text reaches the store only through a register or update command.
void CMemoSplitView::OpenFile(const QString& path) {
  SharedFile file;
  std::string bytes;
  // Both failures are told with the same message and leave the pane's text alone.
  if (!file.Open(path.toStdString(), kModeRead | kShareDenyWrite) || !file.ReadAll(&bytes)) {
    ShowAppMessage(path.toStdString() + " を開けません", MessageButtons::kOk, MessageIcon::kWarning);
    return;
  }
  text_->setPlainText(Q(FromCrLf(Cp932Codec::Decode(bytes))));
}

void CMemoSplitView::OnFileSave() {
  CQorFileDialog dialog(frame_, QStringLiteral("名前を付けて保存"));
  const std::optional<std::string> chosen = dialog.ChooseToSave();
  if (!chosen) return;
  const std::string& path = *chosen;
  const std::optional<std::string> bytes =
      Cp932Codec::Encode(ToCrLf(text_->toPlainText().toStdString()));
  // A text without a CP932 form is caught before the file is touched, so an existing file keeps
  // its contents; the user gets the same message as for a failed write.
  if (!bytes || !ReplaceFileWhole(path, *bytes)) {
    ShowAppMessage(path + " に書き込めません", MessageButtons::kOk, MessageIcon::kWarning);
  }
}

void CMemoSplitView::OnPrint() { PrintText(kIdFilePrint); }

void CMemoSplitView::OnPrintPreview() { PrintText(kIdFilePrintPreview); }

// Serves printing and preview alike; the command id tells RunPrintCommand which one is wanted.
// Lines and font are taken from the pane beforehand, so what is printed is the text as it stands
// there, stored or not.
void CMemoSplitView::PrintText(int command) {
  const CBodyPrintJob job(text_->toPlainText().split(QLatin1Char('\n')), 0);
  const QFont font = text_->font();
  RunPrintCommand(document_->Context(), command, frame_,
                  [&](QPrinter* device) { job.Print(device, font); });
}

}  // namespace qor
