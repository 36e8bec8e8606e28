#include "framework/version_block.h"
#include "main/widgets/main_program.h"

QOR_VERSION_BLOCK(QorMain);

qor::CMainProgram theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
