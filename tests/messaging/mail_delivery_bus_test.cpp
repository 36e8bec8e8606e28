// The reload notice of a delivery reaches the sender's main program over the session bus.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "messaging/common/mail_delivery.h"
#include "messaging/support/mail_test_support.h"
#include "platform/window_registration.h"
#include "support/qt_test_app.h"

namespace qor {
namespace {

TEST(MailDeliveryBusTest, ExactlyOneReloadSentReachesMainWindow) {
  qor::test::App();
  WindowRegistration mainWindow("QorMain");
  ASSERT_TRUE(mainWindow.IsRegistered()) << "needs a session bus";
  std::vector<quint32> received;
  QObject::connect(&mainWindow, &WindowRegistration::messageReceived,
                   [&](quint32 message, qint64 wParam, qint64 lParam) {
                     EXPECT_EQ(wParam, 0);
                     EXPECT_EQ(lParam, 0);
                     received.push_back(message);
                   });

  test::TempFolder net;
  for (const char* folder : {"001", "002", "003"}) mkdir((net / folder).c_str(), 0755);
  MailSender sender;
  sender.user = test::TestUser(1, "Taro");
  sender.folder = net / "001";
  sender.mainWindow = mainWindow.Handle();
  MailDraft draft;
  draft.recipients = {test::TestUser(2, "Jiro"), test::TestUser(3, "Saburo")};
  draft.subject = "s";
  draft.body = "b";
  ASSERT_TRUE(DeliverMail(draft, sender, BusWindowPoster()).Complete());

  // Messages arrive in the order posted: once the marker is in, nothing else is coming.
  constexpr quint32 kMarker = WM_USER + 50;
  BusWindowPoster()(mainWindow.Handle(), kMarker, 0, 0);
  ASSERT_TRUE(qor::test::WaitFor([&] { return !received.empty() && received.back() == kMarker; }));
  EXPECT_EQ(received, (std::vector<quint32>{WM_RELOAD_SENT, kMarker}));
}

}  // namespace
}  // namespace qor
