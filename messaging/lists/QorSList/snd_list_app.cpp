/*
 * Gives the base application the QorSList program name and a new sent-list view for a frame and
 * document.
 */
#include "messaging/lists/QorSList/snd_list_app.h"

#include "messaging/lists/widgets/snd_list_view.h"

namespace qor {

CSndListApp::CSndListApp() : CQorAppT("QorSList") {}

QWidget* CSndListApp::CreateView(CQorFrame* frame, CQorSndListDoc* document) {
  return new CQorSndListView(frame, document);
}

}  // namespace qor
