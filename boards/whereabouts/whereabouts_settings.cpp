/*
 * Loads the board's options from the settings file at the given path; nothing is cached, so
 * changed values take effect only after another Load.
 */
#include "boards/whereabouts/whereabouts_settings.h"

#include <cstdlib>

#include "platform/profile_string.h"

namespace qor {
namespace {

constexpr char kEnvironment[] = "Environment";
constexpr char kBord[] = "Bord";
constexpr size_t kColourBuffer = 16;
constexpr size_t kStartTextBuffer = 41;
constexpr char kPresent[] = "在席";

// Colours are stored in decimal: "16711680" becomes 0xFF0000. Text that does not begin with a
// number gives 0.
uint32_t ReadColour(const char* key, const char* fallback, const std::string& path) {
  const std::string text = ReadProfileString(kBord, key, fallback, path, kColourBuffer);
  return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

}  // namespace

void WhereaboutsSettings::Load(const std::string& path) {
  autoUpdateSec = ReadProfileInt(kEnvironment, "BordAutoUpdateSec", 0, path);
  startColor = ReadColour("StartColor", "255", path);
  endColor = ReadColour("EndColor", "16711680", path);
  zeroSpace = ReadProfileInt(kBord, "ZeroSpace", 0, path) != 0;
}

std::string OwnPresentText(const std::string& path) {
  std::string text = ReadProfileString(kEnvironment, "StartText", kPresent, path, kStartTextBuffer);
  // The default passed to the read is not relied on alone: an empty result is replaced too.
  return text.empty() ? kPresent : text;
}

}  // namespace qor
