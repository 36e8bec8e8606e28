/*
 * Hands the command line to the one global application object.
 */
#include "organizer/memo/QorMemo/memo_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorMemo);

qor::CMemoApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
