// qor_name_claimer: claims each bus name read from a line of its stdin on its own session bus
// connection and says "claimed" or "refused"; holds them until its stdin ends. It stands for a
// process that describes frames that are not its own.
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/window_bus.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!QDBusConnection::sessionBus().isConnected()) return 1;
  constexpr uint kDoNotQueue = 4;
  constexpr uint kPrimaryOwner = 1;
  for (std::string name; std::getline(std::cin, name);) {
    const QDBusMessage reply = qor::window_bus::CallBusDaemon(
        "RequestName", {QString::fromStdString(name), kDoNotQueue});
    const bool claimed = reply.type() == QDBusMessage::ReplyMessage &&
                         !reply.arguments().isEmpty() &&
                         reply.arguments().front().toUInt() == kPrimaryOwner;
    std::printf("%s\n", claimed ? "claimed" : "refused");
    std::fflush(stdout);
  }
  return 0;
}
