#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "framework/user_record.h"
#include "framework/widgets/program_context.h"
#include "platform/widgets/print_support.h"

class QApplication;
class QWidget;

namespace qor {
class CQorFrame;
class CQorDocument;

// The application object of every program with a window, the main program included. A
// program whose start-up adds steps of its own derives its class (CBbsApp, CChatApp, …) from
// CQorAppT<its document> (qor_app_t.h) and gives its view there; the others' main() names
// CQorViewAppT<program, document, view>. main() runs it. The start-up is one path with
// hooks: the session's end, the program's own start-up steps, its frame, its commands and
// how the frame is shown.
class CQorApp {
 public:
  explicit CQorApp(std::string_view programName);
  virtual ~CQorApp();
  CQorApp(const CQorApp&) = delete;
  CQorApp& operator=(const CQorApp&) = delete;

  // The program's entry: parse the command line (a refused line ends the program at once,
  // with no window and no file written), start up, run the event loop, then close the frame,
  // ExitInstance and the document, in that order. The exit code.
  int Run(int argc, char** argv);

  const qor::ProgramInfo& Program() const { return program_; }
  const qor::ConnectArgs& Args() const { return args_; }
  // The user's own record (empty for the programs that load none, and when it is missing).
  const qor::UserRecord& OwnRecord() const { return ownRecord_; }
  // What the documents and views are made with; its frame is set once the frame exists.
  const ProgramContext& Context() const { return context_; }
  CQorFrame* MainFrame() const { return frame_.get(); }
  CQorDocument* Document() const { return document_.get(); }

  // ID_APP_ABOUT: the about box, modal over the main window.
  virtual void OnShowVersionList();
  // ID_FILE_PRINT_SETUP: the page set-up of the program's printer; kNoPrinterText when the
  // machine has no printer at all.
  virtual void OnFilePrintSetup();
  static constexpr const char* kNoPrinterText = "プリンタがインストールされていません。";
  // The printer the print set-up chose and the program's printing uses; nullptr where the
  // program folder has no print module.
  QPrinter* Printer();

 protected:
  // Fills Args() from the command-line text; false ends the program silently.
  virtual bool ParseConnectArgs(std::string_view commandLine);
  // Loads the own UserRecord (programs of the table that use one).
  virtual bool LoadOwnUserRecord();
  // Before the start-up: how the end of the desktop session and the termination signals
  // reach the program (none by default: the window system closes the frames).
  virtual void InstallSessionEnd(QApplication& application) { (void)application; }
  // The desktop session asks the program to save its state before it ends (none by default).
  virtual void OnSessionEnd() {}

  // Parse is done and the Qt application exists: the own record, then CreateMainWindow;
  // false ends the program.
  virtual bool InitInstance();
  virtual void ExitInstance() {}
  // Document, frame, its commands and view, then the frame is shown; false when the frame
  // could not be created.
  bool CreateMainWindow();
  virtual std::unique_ptr<CQorDocument> CreateDocument();
  // The frame, created (bars and standard commands); nullptr when that failed.
  virtual std::unique_ptr<CQorFrame> CreateFrame();
  // The application's commands on the frame: the about box and the print set-up.
  virtual void AddFrameCommands(CQorFrame& frame);
  // The view widget; it may also inherit CQorView for the frame's calls. CQorAppT gives it
  // the program's own document type (CreateView there).
  virtual QWidget* CreateDocumentView(CQorFrame* frame, CQorDocument* document);
  // Shows the frame as QOR_SHOW asks.
  virtual void ShowMainFrame();

  qor::ConnectArgs& MutableArgs() { return args_; }

 private:
  const qor::ProgramInfo& program_;
  qor::ConnectArgs args_;
  qor::UserRecord ownRecord_;
  ProgramContext context_;
  std::unique_ptr<CQorDocument> document_;
  std::unique_ptr<CQorFrame> frame_;
  PrintSupport::PrinterPtr printer_;
};

}  // namespace qor
