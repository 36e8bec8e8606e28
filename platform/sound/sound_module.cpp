// The sound player as a module of its own: the sound library and everything it pulls in (audio
// server client, codecs, network) cost a program's start more than its window does, so the
// suite loads them with the first sound (play_wave.cpp), not with the program.
#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" __attribute__((visibility("default"))) void QorPlaySoundFile(const char* file) {
  // One effect for the program: a new sound stops the one before, as the original did.
  static QSoundEffect* effect = new QSoundEffect(QCoreApplication::instance());
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(file)));
  effect->play();
}
