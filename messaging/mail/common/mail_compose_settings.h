#pragma once

#include <string>

namespace qor {

// The composer's switches from the user settings file.
struct MailComposeSettings {
  int addCheck = 1;         // Environment/AddCheck: ask before sending without a body
  int mailSend = 0;         // Environment/MailSend: ask before every send
  int lineBreakColumn = 0;  // Mail/MailCR: automatic line break column, 0 off

  // An empty path gives the defaults.
  static MailComposeSettings Load(const std::string& userSettingsPath);
};

}  // namespace qor
