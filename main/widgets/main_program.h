#pragma once

// The whole run of QorMain: start-up, main window, exit.
namespace qor {

int RunMainProgram(int argc, char** argv);

}  // namespace qor
