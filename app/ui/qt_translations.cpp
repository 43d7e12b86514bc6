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
  // Only the base module's catalogue: the older catalogues beside it
  // (qt_sv, qt_pt_PT) lack its standard buttons and would mix two languages
  // in one dialog. Debian has none for Afrikaans, Greek, Romanian, Serbian
  // and Swedish, and Portuguese only as spoken in Brazil.
  if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(locale), folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  loaded = std::move(translator);
  return true;
}

}  // namespace ol::ui
