#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "framework/widgets/qor_document.h"
#include "organizer/schedule/widgets/ische_view.h"

QOR_VERSION_BLOCK(QorISche);

qor::CQorViewAppT<qor::ProgramIndex("QorISche"), qor::CQorDocument, qor::CQorIScheView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
