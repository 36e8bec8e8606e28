/*
 * Builds the global application before main, which runs it with the arguments.
 */
#include "boards/bbs/QorABbs/bbs_add_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorABbs);

qor::CBbsAddApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
