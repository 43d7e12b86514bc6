#include "app/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <map>
#include <memory>

namespace ol::ui {

std::string QtLocaleOf(const std::string& languageName) {
  static const std::map<std::string, std::string> locales = {
      {"Afrikaans", "af"}, {"Arab", "ar"},          {"Chinese", "zh_CN"}, {"Czech", "cs"},
      {"Dutch", "nl"},     {"Finnish", "fi"},       {"French", "fr"},     {"German", "de"},
      {"Greek", "el"},     {"Hungarian", "hu"},     {"Italian", "it"},    {"Latvian", "lv"},
      {"Polish", "pl"},    {"Portuguese", "pt_BR"}, {"Romanian", "ro"},   {"Russian", "ru"},
      {"Serbian", "sr"},   {"Spanish", "es"},       {"Swedish", "sv"},    {"Turkish", "tr"}};
  auto it = locales.find(languageName);
  return it == locales.end() ? std::string() : it->second;
}

bool LoadQtTranslations(const std::string& languageName) {
  static std::unique_ptr<QTranslator> loaded;
  if (loaded) QCoreApplication::removeTranslator(loaded.get());
  loaded.reset();
  const std::string locale = QtLocaleOf(languageName);
  if (locale.empty()) return false;
  auto translator = std::make_unique<QTranslator>();
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // qt_<locale> gathers qtbase and the other modules. Qt's own texts are
  // translated into Portuguese only as spoken in Brazil: qt_pt_PT lacks qtbase.
  if (!translator->load(QLocale(QString::fromStdString(locale)), QStringLiteral("qt"), QStringLiteral("_"),
                        folder))
    return false;
  QCoreApplication::installTranslator(translator.get());
  loaded = std::move(translator);
  return true;
}

}  // namespace ol::ui
