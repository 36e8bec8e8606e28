#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/connect_args.h"
#include "framework/program_table.h"
#include "framework/user_record.h"

class QPrinter;
class QWidget;

namespace qor {
class CQorFrame;
class CQorDocument;

// The application object of every window program. A program derives its own class (CBbsApp,
// CMailApp, …), overrides CreateDocument / CreateView for its own document and view, and
// its main() runs it.
class CQorApp {
 public:
  explicit CQorApp(std::string_view programName);
  virtual ~CQorApp();
  CQorApp(const CQorApp&) = delete;
  CQorApp& operator=(const CQorApp&) = delete;

  // The program's entry: parse the command line (a refused line ends the program at once,
  // with no window and no file written), start up, run the event loop. The exit code.
  int Run(int argc, char** argv);

  // The running program's application object (nullptr before construction).
  static CQorApp* Instance();

  const qor::ProgramInfo& Program() const { return program_; }
  const qor::ConnectArgs& Args() const { return args_; }
  // The user's own record (empty for the programs that load none, and when it is missing).
  const qor::UserRecord& OwnRecord() const { return ownRecord_; }
  CQorFrame* MainFrame() const { return frame_.get(); }
  CQorDocument* Document() const { return document_.get(); }

  // ID_APP_ABOUT: the about box, modal over the main window.
  virtual void OnShowVersionList();
  // ID_FILE_PRINT_SETUP: the page set-up of the program's printer; kNoPrinterText when the
  // machine has no printer at all.
  virtual void OnFilePrintSetup();
  static constexpr const char* kNoPrinterText = "プリンタがインストールされていません。";
  // The printer the print set-up chose and the program's printing uses.
  QPrinter& Printer();

 protected:
  // Fills Args() from the command-line text; false ends the program silently.
  virtual bool ParseConnectArgs(std::string_view commandLine);
  // Loads the own UserRecord (programs of the table that use one).
  virtual bool LoadOwnUserRecord();
  // Parse is done and the Qt application exists: the own record, then document, frame and
  // view; false ends the program.
  virtual bool InitInstance();
  virtual void ExitInstance() {}
  virtual std::unique_ptr<CQorDocument> CreateDocument();
  // The view widget; it may also inherit CQorView for the frame's calls.
  virtual QWidget* CreateView(CQorFrame* frame, CQorDocument* document);

  qor::ConnectArgs& MutableArgs() { return args_; }

 private:
  const qor::ProgramInfo& program_;
  qor::ConnectArgs args_;
  qor::UserRecord ownRecord_;
  std::unique_ptr<CQorDocument> document_;
  std::unique_ptr<CQorFrame> frame_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace qor
