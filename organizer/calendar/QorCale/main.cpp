/*
 * Defines the global application object, constructed before main, which runs it.
 */
#include "organizer/calendar/QorCale/cale_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorCale);

qor::CCaleApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
