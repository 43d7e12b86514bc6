#pragma once
// The longer texts that are not language-table lines: the donation letters
// and the licence notice.
#include <string>
#include <string_view>

namespace ol {

// The letter for the language name: French, Polish, Italian, Spanish and
// Hungarian have their own, every other language reads the English one.
std::string_view DonationLetter(const std::string& languageName);
// The licence terms and disclaimer, in French or in English.
std::string_view NoticeText(bool french);

}  // namespace ol
