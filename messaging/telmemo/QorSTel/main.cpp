/*
 * Constructs the sent memo viewer as a global, then runs it.
 */
#include "messaging/telmemo/QorSTel/dsp_tel_memo_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorSTel);

qor::CDspTelMemoApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
