/*
 * Carries the version block; the program itself exits with 0 at once.
 */
#include "framework/version_block.h"

QOR_VERSION_BLOCK(Qor);

int main() { return 0; }
