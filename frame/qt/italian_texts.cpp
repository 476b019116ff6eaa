#include "italian_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace frame::qt {

bool InstallItalianTexts() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  // Owned by the application, so it lives exactly as long as the texts are needed.
  auto* translator = new QTranslator(application);
  if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace frame::qt
