/*
 * Constructs the received memo viewer as a global, then runs it.
 */
#include "messaging/telmemo/QorRTel/rcv_tel_memo_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorRTel);

qor::CRcvTelMemoApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
