/*
 * Defines the one application object and hands it the command line.
 */
#include "boards/whereabouts/QorIBord/bord_input_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorIBord);

qor::CBordInputApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
