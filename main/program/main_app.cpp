#include "main/program/main_app.h"

CMainApp::CMainApp() : CQorApp("QorMain") {}
