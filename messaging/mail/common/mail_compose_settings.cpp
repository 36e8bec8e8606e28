/*
 * Reads the composer's switches from the user settings file; the fallbacks 1, 0 and 0 repeat the
 * header's member defaults, so change both together.
 */
#include "messaging/mail/common/mail_compose_settings.h"

#include "platform/profile_string.h"

namespace qor {

MailComposeSettings MailComposeSettings::Load(const std::string& userSettingsPath) {
  MailComposeSettings settings;
  settings.addCheck = ReadProfileInt("Environment", "AddCheck", 1, userSettingsPath);
  settings.mailSend = ReadProfileInt("Environment", "MailSend", 0, userSettingsPath);
  settings.lineBreakColumn = ReadProfileInt("Mail", "MailCR", 0, userSettingsPath);
  return settings;
}

}  // namespace qor
