#include "framework/version_block.h"
#include "platform/program_starter.h"
#include "updater/start_up_updater.h"

QOR_VERSION_BLOCK(Qor);

int main(int argc, char** argv) {
  return qor::StartUpUpdater::Run(qor::CommandLineText(argc, argv));
}
