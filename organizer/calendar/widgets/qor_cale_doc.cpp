/*
 * Derives the paths of the user's two lists once and loads both lists from them, at the start and
 * again on each ReloadLists.
 */
#include "organizer/calendar/widgets/qor_cale_doc.h"

#include "framework/user_record.h"
#include "organizer/schedule/schedule_store.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace qor {

CQorCaleDoc::CQorCaleDoc(const ProgramContext& context, QObject* parent)
    : CQorDocument(context, parent) {}

void CQorCaleDoc::OnNewDocument(const ConnectArgs& args, const UserRecord& own) {
  SetTitle(QString::fromStdString(own.GetName()));
  // A line without UserFolder reads nothing relative to the current folder.
  if (!args.userFolder.empty()) {
    schedulePath_ = JoinPath(ScheduleFolder(args.userFolder), kScheduleListName);
    eventPath_ = JoinPath(JoinPath(args.userFolder, "evn"), "evnlst.qor");
  }
  // tm_year counts from 1900, so 124 stands for 2024.
  ReloadLists(Clock::LocalNow().tm_year + 1900);
}

void CQorCaleDoc::ReloadLists(int32_t year) {
  // Without a user folder the paths stay empty and nothing is loaded.
  if (schedulePath_.empty()) return;
  schedules_.LoadScheduleMap(schedulePath_);
  events_.Load(eventPath_, year);
}

}  // namespace qor
