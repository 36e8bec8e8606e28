#pragma once

#include <QObject>
#include <QString>
#include <string_view>

#include "framework/program_table.h"
#include "framework/started_program_map.h"
#include "framework/widgets/program_context.h"
#include "platform/window_messages.h"

namespace qor {

// The document of every program: its title and what it started. When it is destroyed it
// posts the close command to the frames of the programs it started, in its program's form.
class CQorDocument : public QObject {
  Q_OBJECT
 public:
  // The context must outlive the document (the application's does).
  explicit CQorDocument(const ProgramContext& context, QObject* parent = nullptr);
  ~CQorDocument() override;

  const qor::ProgramInfo& Program() const { return context_.program; }
  const ProgramContext& Context() const { return context_; }
  const ConnectArgs& Args() const { return context_.args; }

  // The document part of the frame's caption ("無題" until set).
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title);

  // Starts a suite program from its command line and records it; false when nothing started.
  bool StartChildProgram(std::string_view commandLine, int showValue = qor::SW_SHOWDEFAULT);
  // Brings the running frames of that class that this document started to the front; false
  // when there is none (the caller then starts the program). *last gets the last one found.
  bool ActivateStartedProgram(std::string_view className, qor::WindowHandle* last = nullptr);
  const qor::StartedProgramMap& StartedPrograms() const { return started_; }

 signals:
  void titleChanged(const QString& title);

 private:
  const ProgramContext& context_;
  QString title_;
  qor::StartedProgramMap started_;
};

}  // namespace qor
