/*
 * StartChildProgram and ActivateStartedProgram work on the same started_ record, which the
 * destructor finally hands to CloseStartedWindows.
 */
#include "framework/widgets/qor_document.h"

#include "framework/started_programs.h"

namespace qor {

CQorDocument::CQorDocument(const ProgramContext& context, QObject* parent)
    : QObject(parent), context_(context), title_(QStringLiteral("無題")) {}

CQorDocument::~CQorDocument() { qor::CloseStartedWindows(started_, context_.program.closeForm); }

void CQorDocument::SetTitle(const QString& title) {
  // Stored before the signal, so a directly connected slot that calls Title() reads the new text;
  // an equal title still emits.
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
