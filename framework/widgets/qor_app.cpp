#include "framework/widgets/qor_app.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <cstdlib>

#include "framework/command_ids.h"
#include "framework/own_user_record.h"
#include "framework/widgets/empty_view.h"
#include "framework/widgets/qor_frame.h"
#include "framework/widgets/qor_document.h"
#include "framework/widgets/version_list_dlg.h"
#include "platform/settings_file_cache.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/network_folder.h"
#include "platform/program_starter.h"
#include "platform/session_bus_opening.h"
#include "platform/widgets/japanese_ui.h"
#include "platform/widgets/modal_dialog.h"
#include "platform/widgets/widget_message_presenter.h"

namespace qor {

namespace {

const qor::ProgramInfo& ProgramNamed(std::string_view name) {
  const qor::ProgramInfo* program = qor::FindProgram(name);
  if (!program) std::abort();  // a program file built with a name the table lacks
  return *program;
}

}  // namespace

CQorApp::CQorApp(std::string_view programName)
    : program_(ProgramNamed(programName)),
      context_{program_, args_, ownRecord_, nullptr, [this] { return Printer(); }} {}

CQorApp::~CQorApp() = default;

int CQorApp::Run(int argc, char** argv) {
  if (!ParseConnectArgs(qor::CommandLineText(argc, argv))) return 0;
  QApplication qt(argc, argv);
  int code = 0;
  bool started = false;
  {
    // The frame's registration needs the bus: it connects while the start builds the window.
    qor::SessionBusOpening busOpening;
    qt.setApplicationName(QString::fromUtf8(program_.name.data(), program_.name.size()));
    qor::SetApplicationTitle(std::string(program_.title));
    // Without Qt's Japanese translations the standard dialogs speak English; the program works.
    (void)qor::InstallJapaneseUi();
    qor::InstallWidgetMessagePresenter();
    InstallSessionEnd(qt);
    // The start reads its settings as one action.
    qor::SettingsFileCache::Burst burst;
    started = InitInstance();
  }
  // As the end of the main window ends the program, also when other windows are open.
  if (started && !(frame_ && frame_->IsClosed())) {
    QObject::connect(&qt, &QGuiApplication::commitDataRequest, &qt,
                     [this](QSessionManager&) { OnSessionEnd(); });
    code = qt.exec();
  }
  // The frame (and its view) go first; the document then closes what it started.
  frame_.reset();
  context_.frame = nullptr;
  ExitInstance();
  document_.reset();
  printer_.reset();
  return code;
}

// The network folder is passed on after a successful parse, so a refused line leaves it as it was.
bool CQorApp::ParseConnectArgs(std::string_view commandLine) {
  if (!qor::ParseConnectArgs(program_, commandLine, &args_, qor::ProgramFolder())) return false;
  qor::SetNetworkFolder(args_.NetworkFolder());
  return true;
}

// A program whose table row asks for no own record counts as loaded.
bool CQorApp::LoadOwnUserRecord() {
  return !program_.ownRecord || qor::LoadOwnUserRecord(args_, &ownRecord_);
}

bool CQorApp::InitInstance() {
  // The result is not looked at: start-up goes on without the record. An override of InitInstance
  // can decide otherwise.
  LoadOwnUserRecord();
  return CreateMainWindow();
}

bool CQorApp::CreateMainWindow() {
  document_ = CreateDocument();
  frame_ = CreateFrame();
  if (!frame_) return false;
  context_.frame = frame_.get();
  QObject::connect(frame_.get(), &CQorFrame::closed, qApp, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  AddFrameCommands(*frame_);
  frame_->SetDocumentTitle(document_->Title());
  QObject::connect(document_.get(), &CQorDocument::titleChanged, frame_.get(),
                   &CQorFrame::SetDocumentTitle);
  frame_->SetView(CreateDocumentView(frame_.get(), document_.get()));
  // A program whose view loads a list shows its frame first and fills after the first paint.
  if (!program_.fillAfterPaint) frame_->UpdateView();
  // The frame's bus names were asked for as it was made, and are settled before it shows.
  (void)frame_->Handle();
  ShowMainFrame();
  frame_->UpdateViewAfterPaint();
  return true;
}

std::unique_ptr<CQorDocument> CQorApp::CreateDocument() {
  return std::make_unique<CQorDocument>(context_);
}

std::unique_ptr<CQorFrame> CQorApp::CreateFrame() {
  auto frame = std::make_unique<CQorFrame>(program_, args_.UserSettingsPath());
  if (!frame->Create()) return nullptr;
  return frame;
}

void CQorApp::AddFrameCommands(CQorFrame& frame) {
  // The about action is made by CQorFrame::Create and may be absent in a derived frame; the print
  // set-up is added here.
  if (QAction* about = frame.Action(qor::kIdAppAbout)) {
    QObject::connect(about, &QAction::triggered, [this] { OnShowVersionList(); });
  }
  QObject::connect(frame.AddCommand(qor::kIdFilePrintSetup, QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)...")),
                   &QAction::triggered, [this] { OnFilePrintSetup(); });
}

void CQorApp::ShowMainFrame() { frame_->ShowAsRequested(); }

QWidget* CQorApp::CreateDocumentView(CQorFrame* /*frame*/, CQorDocument* /*document*/) {
  return new CEmptyView;
}

QPrinter* CQorApp::Printer() {
  if (!printer_) printer_ = PrintSupport::NewPrinter();
  return printer_.get();
}

void CQorApp::OnFilePrintSetup() {
  // Without any printer (or without the print module) the set-up would have nothing to set:
  // say so.
  QPrinter* printer = PrintSupport::HasPrinters() ? Printer() : nullptr;
  if (!printer) {
    qor::ShowAppMessage(kNoPrinterText, qor::MessageButtons::kOk, qor::MessageIcon::kWarning);
    return;
  }
  const std::unique_ptr<QDialog> dialog = PrintSupport::PageSetupDialog(*printer, frame_.get());
  dialog->setWindowTitle(QStringLiteral("ﾌﾟﾘﾝﾀの設定"));
  qor::ExecModalDialog(*dialog);
}

void CQorApp::OnShowVersionList() {
  CVersionListDlg dialog(program_, frame_.get());
  dialog.RunModal();
}

}  // namespace qor
