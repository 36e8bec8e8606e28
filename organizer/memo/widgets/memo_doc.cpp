/*
 * Builds the document around a memo store, without loading memos yet.
 */
#include "organizer/memo/widgets/memo_doc.h"

namespace qor {

CQorMemoDoc::CQorMemoDoc(const ProgramContext& context, MemoPlace place)
    : CQorDocument(context), store_(std::move(place)) {}

}  // namespace qor
