/*
 * Keeps the title and the map of started programs, and passes that one map to the functions that
 * start, activate and close them, so a program started here can later be found and closed.
 */
#include "framework/widgets/qor_document.h"

#include "framework/started_programs.h"

namespace qor {

CQorDocument::CQorDocument(const qor::ProgramInfo& program, QObject* parent)
    : QObject(parent), program_(program), title_(QStringLiteral("無題")) {}

CQorDocument::~CQorDocument() { qor::CloseStartedWindows(started_, program_.closeForm); }

// The signal goes out even when the title is unchanged.
void CQorDocument::SetTitle(const QString& title) {
  title_ = title;
  emit titleChanged(title_);
}

bool CQorDocument::StartChildProgram(std::string_view commandLine, int showValue) {
  return qor::StartChildProgram(started_, commandLine, showValue);
}

bool CQorDocument::ActivateStartedProgram(std::string_view className, qor::WindowHandle* last) {
  return qor::ActivateStartedProgram(started_, className, last);
}

}  // namespace qor
