/*
 * Runs the sent list as a program: the global application object, built before main, pairs the
 * document with the view.
 */
#include "framework/version_block.h"
#include "framework/widgets/qor_app_t.h"
#include "messaging/lists/widgets/snd_list_doc.h"
#include "messaging/lists/widgets/snd_list_view.h"

QOR_VERSION_BLOCK(QorSList);

qor::CQorViewAppT<qor::ProgramIndex("QorSList"), qor::CQorSndListDoc, qor::CQorSndListView> theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
