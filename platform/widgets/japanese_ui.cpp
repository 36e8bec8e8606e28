#include "platform/widgets/japanese_ui.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qor {

namespace {

// Installed with the suite's fonts (fonts-noto-cjk); the platform's own family stays behind
// it for a machine without it.
constexpr const char* kJapaneseUiFamily = "Noto Sans CJK JP";

}  // namespace

bool InstallJapaneseUi() {
  QFont font = QApplication::font();
  font.setFamilies({QString::fromLatin1(kJapaneseUiFamily), font.family()});
  QApplication::setFont(font);

  // "qt_ja" is the catalogue that pulls in qtbase_ja and the other modules' ones.
  auto* translator = new QTranslator(qApp);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace qor
