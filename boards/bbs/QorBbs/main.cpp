/*
 * Builds the global application before main, which runs it with the arguments.
 */
#include "boards/bbs/QorBbs/bbs_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorBbs);

qor::CBbsApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
