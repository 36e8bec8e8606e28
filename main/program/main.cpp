#include "framework/version_block.h"
#include "main/widgets/main_program.h"

QOR_VERSION_BLOCK(QorMain);

int main(int argc, char** argv) { return qor::RunMainProgram(argc, argv); }
