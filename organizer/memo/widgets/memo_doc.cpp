/*
 * Passes the memo place to the document's store at construction.
 */
#include "organizer/memo/widgets/memo_doc.h"

namespace qor {

CQorMemoDoc::CQorMemoDoc(const ProgramInfo& program, MemoPlace place)
    : CQorDocument(program), store_(std::move(place)) {}

}  // namespace qor
