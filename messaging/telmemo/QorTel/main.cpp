/*
 * Constructs the memo sender as a global, then runs it.
 */
#include "messaging/telmemo/QorTel/tel_memo_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorTel);

qor::CTelMemoApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
