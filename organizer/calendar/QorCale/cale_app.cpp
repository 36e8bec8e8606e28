/*
 * Names the calendar program and hooks its split view into the framework, adding the base frame
 * commands before the view's own.
 */
#include "organizer/calendar/QorCale/cale_app.h"

#include "organizer/calendar/widgets/cale_split_view.h"

namespace qor {

CCaleApp::CCaleApp() : CQorAppT("QorCale") {}

void CCaleApp::AddFrameCommands(CQorFrame& frame) {
  CQorApp::AddFrameCommands(frame);
  CCaleSplitView::AddCommands(frame);
}

QWidget* CCaleApp::CreateView(CQorFrame* frame, CQorCaleDoc* document) {
  return new CCaleSplitView(*frame, *document);
}

}  // namespace qor
