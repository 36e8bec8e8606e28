#include "main/widgets/main_program.h"

int main(int argc, char** argv) { return qor::RunMainProgram(argc, argv); }
