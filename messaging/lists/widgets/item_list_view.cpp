/*
 * Shows an item list in a frame and carries out its commands: opening, deleting, logging, printing
 * and choosing the font. The document's store holds the data; Load reads the file, and FillList
 * then brings the counts, the rows, the status pane and the enabled commands into line with it.
 * AddCommands has to run before the first fill, since it creates the status pane and the actions
 * that FillList uses. Regaining the focus reloads a list whose file has changed, so commands that
 * open a dialog work on copies or on item numbers, not on indexes.
 */
#include "messaging/lists/widgets/item_list_view.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <optional>

#include "framework/command_ids.h"
#include "framework/widgets/frame_menu_bar.h"
#include "framework/widgets/print_command.h"
#include "framework/widgets/qor_file_dialog.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/password_input_dialog.h"
#include "messaging/lists/item_log.h"
#include "messaging/lists/list_record_edit.h"
#include "messaging/lists/widgets/item_list_doc.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/widgets/modal_dialog.h"

namespace qor {

CItemListView::CItemListView(CQorFrame* frame, CItemListDoc* document, const ItemListWindowForm& form)
    : frame_(frame), document_(document), form_(form),
      model_(std::make_unique<CRecordTableModel<ListRecord>>(
          document->Store().Items(), form.columns,
          [document](const ListRecord& record) {
            // Asks the document at each call, so the colour setting read later in OnInitialUpdate
            // still takes effect.
            return ItemListStore::RowFlag(record, document->ConfidentialColour());
          },
          ItemListStore::kRowOrder)) {
  setObjectName(QString::number(kIdPaneFirst));
  QStyle* style = QApplication::style();
  model_->SetImages({QVariant::fromValue(style->standardIcon(QStyle::SP_MessageBoxInformation)),
                     QVariant::fromValue(style->standardIcon(QStyle::SP_FileIcon))});
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  SetFlagColours(form.flagColours);
  // Every column's first click sorts ascending.
  SetListModel(model_.get(), std::vector<bool>(form.columns.size(), true));
  // Comes after SetListModel, because a view has no selection model until a model is set.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateCommands(); });
}

// Detaches the model while it still exists: model_ is destroyed before the base view is.
CItemListView::~CItemListView() { setModel(nullptr); }

void CItemListView::AddCommands(const std::vector<CommandEntry>& entries) {
  // Collects the menu lines in display order; the frame builds the menus from them in one go at
  // the end.
  std::vector<FrameMenuLine> menus = {kFileMenu};
  for (const CommandEntry& entry : entries) {
    QAction* action = frame_->AddCommand(entry.id, QString::fromUtf8(entry.text));
    connect(action, &QAction::triggered, this, entry.run);
    // The font command is created here like the others but listed under the view menu further
    // down, so it is left out of the file menu.
    if (entry.id != kIdFont) menus.push_back({entry.id});
    // The frame's about button stays last.
    if (entry.onToolBar) frame_->ToolBar()->insertAction(frame_->Action(kIdAppAbout), action);
  }
  // Fetched after the loop, so that actions created from the entries can be found.
  frame_->Action(kIdDelete)->setShortcut(QKeySequence::Delete);
  frame_->Action(kIdDelete)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  static const std::pair<int, const char*> kPrint[] = {
      {kIdFilePrint, "印刷(&P)..."}, {kIdFilePrintDirect, "印刷"}, {kIdFilePrintPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"}};
  menus.push_back({kMenuSeparator});
  for (const auto& [id, text] : kPrint) {
    QAction* action = frame_->AddCommand(id, QString::fromUtf8(text));
    // The id is copied into the lambda, as the loop's own binding is gone by the time the action
    // is triggered.
    connect(action, &QAction::triggered, this, [this, id = id] { OnPrint(id); });
    menus.push_back({id});
    if (id == kIdFilePrint) frame_->ToolBar()->insertAction(frame_->Action(kIdAppAbout), action);
  }
  menus.insert(menus.end(), {{kMenuSeparator}, {kIdAppExit},
                             kViewMenu, {kIdViewToolBar}, {kIdViewStatusBar},
                             {kMenuSeparator}, {kIdFont},
                             kHelpMenu, {kIdAppAbout}});
  frame_->BuildMenus(menus);
  listMenu_ = new QMenu(this);
  listMenu_->addAction(frame_->Action(kIdDelete));
  listMenu_->addAction(frame_->Action(kIdLog));
  SetContextMenu(listMenu_);
  statusPane_ = new QLabel(frame_->statusBar());
  statusPane_->setObjectName(QString::fromUtf8(form_.countsPane));
  // A pane of its own: status tips never cover it.
  frame_->statusBar()->insertPermanentWidget(0, statusPane_);
}

void CItemListView::UpdateCommands() {
  // The selection model is tested first because a view without a model has none.
  const bool selected = selectionModel() && selectionModel()->hasSelection();
  frame_->Action(kIdLog)->setEnabled(selected);
  frame_->Action(kIdDelete)->setEnabled(selected);
}

void CItemListView::OnInitialUpdate() {
  const ConnectArgs& args = document_->Args();
  // Read before the list is filled, since the row flags depend on it. The font comes from the
  // machine settings, the column widths from the user's.
  document_->ReadConfidentialColour(args.UserSettingsPath());
  LoadViewFont(form_.section, args.MachineSettingsPath());
  LoadColumnWidths(args.UserSettingsPath(), form_.section, form_.widthPrefix);
  document_->Store().Load();  // every outcome fills the rows
  FillList();
  // Set last: until then focusInEvent does not compare the file, so gaining the focus early cannot
  // start a reload ahead of the first one.
  filled_ = true;
}

void CItemListView::OnDestroyView() {
  SaveColumnWidths();
  SaveViewFont();
}

void CItemListView::FillList() {
  const ItemList& items = document_->Store().Items();
  // Reset first, as the loop below only adds.
  counts_ = {};
  for (int i = 0; i < items.GetSize(); ++i) {
    const int state = items.StateAt(i);
    // A state no program writes counts as deleted.
    ++counts_[static_cast<size_t>(state >= 0 && state < 2 ? state : 2)];
  }
  model_->Reload();
  // Has to follow the counting, so that the pane does not show the previous totals.
  statusPane_->setText(StatusText());
  UpdateCommands();
}

void CItemListView::Reload() {
  document_->Store().Load();  // every outcome refills the rows
  FillList();
}

void CItemListView::focusInEvent(QFocusEvent* event) {
  CListViewEx::focusInEvent(event);
  // The base class handles the focus first; the file is read again only if it differs from what
  // was loaded, which spares a refill at every change of window.
  if (filled_ && !document_->Store().IsListFileUnchanged()) Reload();
}

void CItemListView::mouseDoubleClickEvent(QMouseEvent* event) {
  CListViewEx::mouseDoubleClickEvent(event);
  const std::vector<ListRecord> selected = SelectedEntries<ListRecord>();
  if (!selected.empty()) OpenSelected(selected);
}

void CItemListView::keyPressEvent(QKeyEvent* event) {
  // Handled here and not passed on, so the base view does not act on the same key press.
  if (event->matches(QKeySequence::Delete)) {
    OnDelete();
    return;
  }
  CListViewEx::keyPressEvent(event);
}

bool CItemListView::PasswordGivenFor(const ListRecord& record) {
  // An item that is not confidential is let through without a dialog; otherwise the answer is that
  // of the password box.
  return !ItemListStore::IsConfidential(record) ||
         PasswordInputDialog::AskForUserFolder(document_->Store().UserFolder(), this);
}

bool CItemListView::StartItemViewer(int number, int kind) {
  const ConnectArgs& args = document_->Args();
  // The frame's handle goes into the command line as an int, next to the main window's number from
  // the arguments.
  return document_->StartChildProgram(form_.viewerLine(kind, args.mainWindow, static_cast<int>(frame_->Handle()),
                                                       args.userFolder, args.iniName, number,
                                                       document_->Context().ownRecord.loginName));
}

void CItemListView::OnDelete() {
  const std::vector<ListRecord> selected = SelectedEntries<ListRecord>();
  if (selected.empty()) return;
  ItemListStore& store = document_->Store();
  // The items by what they are, not by index: the list may be loaded anew while the question
  // is open (a new item, the focus coming back), and an index then names another item.
  std::vector<ItemMatch> items;
  for (const ListRecord& record : selected) items.push_back(ItemMatch::Own(record));
  if (ShowMessage(form_.caption, "削除しますか？", MessageButtons::kOkCancel, MessageIcon::kQuestion) !=
      MessageAnswer::kOk) {
    return;
  }
  for (const ItemMatch& item : items) {
    // An item that left the list while the question was open is not found and is skipped. Marks
    // are set only after the OK, so a cancel leaves none behind.
    if (const int index = IndexOfItem(store.Items(), item); index >= 0) store.Items().GetAt(index).deleteMark = 1;
  }
  // After a deletion the list is read again: items that arrived meanwhile are shown too.
  if (DeleteMarkedItems() == 1) store.Load();
  // Runs after a failure too, because the list may have been loaded anew in the meantime.
  FillList();
}

void CItemListView::OnExportItemLog() {
  // Copies, taken before any dialog: the list may be loaded anew while one is open. The log
  // takes them from the last row to the first.
  std::vector<ListRecord> copies = SelectedEntries<ListRecord>();
  if (copies.empty()) return;
  std::reverse(copies.begin(), copies.end());
  ItemListStore& store = document_->Store();
  CQorFileDialog dialog(this, QString::fromUtf8(form_.log.dialogTitle));
  dialog.setNameFilters({QStringLiteral("txt (*.txt)"), QStringLiteral("All (*.*)")});
  dialog.selectFile(QStringLiteral("maillog.txt"));
  const std::optional<std::string> chosen = dialog.ChooseToSave();
  // A cancelled dialog ends the export before any password is asked for.
  if (!chosen) return;
  const std::string& path = *chosen;
  std::vector<const ListRecord*> records;
  // These pointers lead into copies, which must not grow or be reordered from here on; that is why
  // the reversal comes first.
  for (const ListRecord& record : copies) records.push_back(&record);
  // A confidential body goes into the log only after the password; asked once per export.
  std::optional<bool> passwordGiven;
  // A log file that cannot be opened is not told: the lists have never reported it, and
  // nothing was written.
  ExportItemLog(path, form_.log, store.UserFolder(), records, [&](const ListRecord& record) {
    if (!ItemListStore::IsConfidential(record)) return true;
    // With three confidential items the box appears at the first, and its answer serves the other
    // two. A refusal is remembered just like a consent, while items that are not confidential
    // never get this far.
    if (!passwordGiven) passwordGiven = PasswordGivenFor(record);
    return *passwordGiven;
  });
}

void CItemListView::OnViewFont() {
  CViewFont* font = ViewFont();
  // Without a view font, or when the choice is cancelled, the view keeps the font it has.
  if (!font || !font->Choose(this, this->font())) return;
  CViewFont::Apply(font->Font(), {this});
}

bool CItemListView::PrintList(QPagedPaintDevice* device) {
  // The window's caption heads the printout, followed by a full-width colon between wide spaces.
  return PrintShownRows(device, QString::fromUtf8(form_.caption) + QStringLiteral("　：　"));
}

void CItemListView::OnPrint(int command) {
  // The three print commands share this handler and differ only in the id bound in AddCommands;
  // the callback prints the list to whichever printer it is handed.
  RunPrintCommand(document_->Context(), command, this,
                  [this](QPrinter* printer) { PrintList(printer); });
}


}  // namespace qor
