#include "main/program/main_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorMain);

CMainApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
