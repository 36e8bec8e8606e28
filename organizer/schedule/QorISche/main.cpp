/*
 * Starts the schedule entry through one global application object, constructed before main runs.
 */
#include "organizer/schedule/QorISche/ische_app.h"
#include "framework/version_block.h"

QOR_VERSION_BLOCK(QorISche);

qor::CIScheApp theApp;

int main(int argc, char** argv) { return theApp.Run(argc, argv); }
