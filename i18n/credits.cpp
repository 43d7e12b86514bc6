/*
 * Builds the credits window's lines from a fixed table, in table order. Each text is the current
 * language's table line, a space and the translator's name, or the stored text alone where the
 * line is -1. The label, vertical position, page and link flag pass through unchanged.
 */
#include "i18n/credits.h"

namespace ol {

namespace {

struct Translation {
  const char* label;
  int y;
  int line;  // the table line naming the translation; -1 for a fixed text
  const char* translator;
  const char* page;
  // Kept apart from the page: an entry may have a page and still not show it as a link.
  bool showsLink;
};

constexpr char kPolishPage[] = "https://ewa-nowicka.example/";

// The Portuguese credit is a fixed text; its translator also made the Polish
// table, whose page it opens.
constexpr Translation kTranslations[] = {
    {"Label11", 22, 198, "Pieter van Wyk", "", false},
    {"Label10", 44, 192, "Samir Haddad", "", false},
    {"Label17", 66, 175, "Li Wenjun", "", false},
    {"Label1", 88, 172, "Jana Dvorakova", "", false},
    {"Label2", 110, 178, "Joost de Wit", "", false},
    {"Label3", 132, 179, "Aino Lehtinen", "", false},
    {"Label4", 154, 170, "Klaus Brenner", "", false},
    {"Label5", 176, 171, "Marco Bellini", "https://marco-bellini.example/", true},
    {"Label13", 198, 202, "Eleni Pappa", "", false},
    {"Label15", 222, 204, "Zoltan Kertesz", "https://kertesz.example/translations/", true},
    {"Label14", 244, 201, "Ilze Ozola", "", false},
    {"Label6", 266, 173, "Ewa Nowicka", kPolishPage, true},
    {"Label19", 288, -1, "Tradução para português: Ewa Nowicka", kPolishPage, true},
    {"Label8", 310, 191, "Andrei Popa", "https://andrei-popa.example/", true},
    {"Label7", 332, 174, "Olga Sokolova", "", false},
    {"Label18", 354, 229, "Milan Petrovic", "", false},
    {"Label9", 376, 196, "Lucia Herrera", "https://lucia-herrera.example/", false},
    {"Label12", 398, 193, "Karin Lind", "", false},
    {"Label16", 420, 205, "Emre Aydin", "", false},
};

}  // namespace

std::vector<CreditLine> CreditLines(const LanguageTable& texts) {
  std::vector<CreditLine> lines;
  for (const Translation& t : kTranslations) {
    // With line -1 the stored text is used as it stands in every language, and no table line is
    // looked up.
    std::string text = t.line < 0 ? t.translator : texts.line(t.line) + " " + t.translator;
    lines.push_back({t.label, t.y, std::move(text), t.page, t.showsLink});
  }
  return lines;
}

}  // namespace ol
