#include "organizer/schedule/QorISche/ische_app.h"

#include "organizer/schedule/widgets/ische_view.h"

namespace qor {

CIScheApp::CIScheApp() : CQorAppT("QorISche") {}

QWidget* CIScheApp::CreateView(CQorFrame* frame, CQorDocument* document) {
  return new CQorIScheView(frame, document);
}

}  // namespace qor
