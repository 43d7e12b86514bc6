/*
 * Embeds the donation letters and the licence notices as read-only bytes and returns views over
 * them, choosing the letter by exact language name. The views point at data that lives for the
 * whole run, so callers may keep them.
 */
#include "i18n/letters.h"

// OL_TEXT_DIR is resources/text of the source tree.
#define OL_INCLUDE_TEXT(name, file)                                              \
  asm(".section .rodata\n"                                                       \
      ".global ol_text_" #name "\nol_text_" #name                                \
      ":\n"                                                                      \
      ".incbin \"" OL_TEXT_DIR "/" file                                          \
      ".txt\"\n"                                                                 \
      ".global ol_text_" #name "_end\nol_text_" #name "_end:\n.previous");       \
  extern "C" const char ol_text_##name[], ol_text_##name##_end[];                \
  static std::string_view Text_##name() {                                        \
    return {ol_text_##name, std::size_t(ol_text_##name##_end - ol_text_##name)}; \
  }

// The first argument becomes the symbol and accessor name, the second the file stem; the stems
// contain hyphens, which identifiers cannot, so the two are given separately.
OL_INCLUDE_TEXT(donation_english, "donation-english")
OL_INCLUDE_TEXT(donation_french, "donation-french")
OL_INCLUDE_TEXT(donation_polish, "donation-polish")
OL_INCLUDE_TEXT(donation_italian, "donation-italian")
OL_INCLUDE_TEXT(donation_spanish, "donation-spanish")
OL_INCLUDE_TEXT(donation_hungarian, "donation-hungarian")
OL_INCLUDE_TEXT(notice_english, "notice-english")
OL_INCLUDE_TEXT(notice_french, "notice-french")

namespace ol {

namespace {

// The letter's lines without the file's last line end.
std::string_view Lines(std::string_view text) {
  // Removes one final '\n' only: a file ending in a blank line keeps one '\n', and an empty file
  // stays empty.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

std::string_view LetterFile(const std::string& languageName) {
  if (languageName == "French") return Text_donation_french();
  if (languageName == "Polish") return Text_donation_polish();
  if (languageName == "Italian") return Text_donation_italian();
  if (languageName == "Spanish") return Text_donation_spanish();
  if (languageName == "Hungarian") return Text_donation_hungarian();
  return Text_donation_english();
}

}  // namespace

std::string_view DonationLetter(const std::string& languageName) { return Lines(LetterFile(languageName)); }

// The notice is returned whole, including any last line end, unlike the letters.
std::string_view NoticeText(bool french) { return french ? Text_notice_french() : Text_notice_english(); }

}  // namespace ol
