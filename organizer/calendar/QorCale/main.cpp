/*
 * Assembles the calendar program from a document and a view type; the global application object
 * exists before main runs it.
 */
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "organizer/calendar/widgets/cale_split_view.h"
#include "organizer/calendar/widgets/qor_cale_doc.h"

QOR_VERSION_BLOCK(QorCale);

qor::CQorViewAppT<qor::ProgramIndex("QorCale"), qor::CQorCaleDoc, qor::CCaleSplitView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
