/*
 * Builds the addresses of the maker's pages and of the donation page from build settings, and
 * compares a fetched version text with the window title.
 */
#include "app/web_links.h"

#include "platform/text_lines.h"

// OL_MAKER_HOST, OL_DONATION_HOST and OL_DONATION_ACCOUNT come from the build.

namespace ol {

// Plain http, unlike the donation page's https.
std::string MakerPage(const char* path) { return std::string("http://") + OL_MAKER_HOST + path; }

UpdateCheck CompareVersionText(const std::optional<std::vector<std::uint8_t>>& text,
                               const std::string& title) {
  // No text, or fewer than four bytes, counts as no answer.
  if (!text || text->size() < 4) return {};
  // Only the first four bytes are read, as Latin-1 turned into UTF-8; a text of "2.31" plus a line
  // end matches a title ending "2.31".
  const std::string version = Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(text->data()), 4));
  // A title shorter than four characters is compared whole.
  const std::string shown = title.size() >= 4 ? title.substr(title.size() - 4) : title;
  return {version == shown ? UpdateResult::UpToDate : UpdateResult::OtherVersion, version};
}

std::string DonationUrl(bool euros, int index) {
  static const char* const kDollars[] = {"1%2e50", "2%2e00",  "3%2e00", "5%2e00",
                                         "7%2e00", "10%2e00", "15%2e00"};
  static const char* const kEuros[] = {"1%2e00", "1%2e50",  "2%2e00", "3%2e00",
                                       "5%2e00", "10%2e00", "15%2e00"};
  const char* const* amounts = euros ? kEuros : kDollars;
  // Amounts are URL-encoded, %2e standing for the dot; any index outside 0..6 takes the second
  // entry, 2.00 dollars or 1.50 euros.
  const char* amount = index >= 0 && index < 7 ? amounts[index] : amounts[1];
  // The euros switch also changes the item name, currency code and locale together.
  std::string url =
      std::string("https://") + OL_DONATION_HOST +
      "/cgi-bin/webscr?cmd=_donations&business=" + OL_DONATION_ACCOUNT +
      "&item_name=" + (euros ? "Offrez%2dmoi%20un%20petit%20caf%c3%a9" : "Offer%20me%20a%20coffee") +
      "&amount=" + amount + "&no_shipping=1&no_note=1&tax=0&currency_code=" + (euros ? "EUR" : "USD") +
      "&lc=" + (euros ? "FR" : "US") + "&bn=PP%2dDonationsBF&charset=UTF%2d8";
  return url;
}

}  // namespace ol
