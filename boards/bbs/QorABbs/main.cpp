/*
 * Starts the post entry program through one global application object, whose Run result becomes
 * the exit code.
 */
#include "boards/bbs/widgets/qor_bbs_add_doc.h"
#include "boards/bbs/widgets/qor_bbs_add_view.h"
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"

QOR_VERSION_BLOCK(QorABbs);

qor::CQorViewAppT<qor::ProgramIndex("QorABbs"), qor::CQorBbsAddDoc, qor::CQorBbsAddView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
