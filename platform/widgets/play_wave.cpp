#include "platform/widgets/play_wave.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <cstdlib>
#include <filesystem>

#include "platform/folders.h"
#include "platform/profile_string.h"

namespace qor {
namespace {

constexpr size_t kWaveFileBuffer = 128;
// Beside the programs; built where the sound library is installed.
constexpr const char* kSoundModule = "libqor_sound.so";

using PlaySoundFile = void (*)(const char*);

// The module's player, loaded with the first sound; nullptr where there is none.
PlaySoundFile SoundPlayer() {
  static const PlaySoundFile player = [] {
    QLibrary module(QString::fromStdString(ProgramFolder() + "/" + kSoundModule));
    return reinterpret_cast<PlaySoundFile>(module.resolve("QorPlaySoundFile"));
  }();
  return player;
}

void LogSound(const std::string& file) {
  const char* path = std::getenv("QOR_SOUND_LOG");
  if (!path || !*path) return;
  QByteArray line = QJsonDocument(QJsonObject{{"sound", QString::fromStdString(file)}})
                        .toJson(QJsonDocument::Compact);
  line.append('\n');
  const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;  // the log is a test aid; a sound does not fail for it
  const ssize_t written = write(fd, line.constData(), static_cast<size_t>(line.size()));
  (void)written;
  close(fd);
}

void PlayFile(const std::string& file) {
  std::error_code ec;
  const PlaySoundFile player = file.empty() || !std::filesystem::is_regular_file(file, ec) ? nullptr : SoundPlayer();
  if (!player) {
    QApplication::beep();
    return;
  }
  player(file.c_str());
}

}  // namespace

bool PlayWave(const char* switchKey, const char* fileKey, const std::string& settingsPath) {
  if (switchKey && ReadProfileInt(kWaveSection, switchKey, 0, settingsPath) == 0) return false;
  PlayWaveFile(ReadProfileString(kWaveSection, fileKey, "", settingsPath, kWaveFileBuffer));
  return true;
}

void PlayWaveFile(const std::string& file) {
  LogSound(file);
  PlayFile(file);
}

}  // namespace qor
