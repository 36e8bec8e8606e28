/*
 * Defines the one application object and hands it the command line.
 */
#include "boards/whereabouts/QorBord/bord_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorBord);

qor::CBordApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
