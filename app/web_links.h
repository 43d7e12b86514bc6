#pragma once
// The maker's web site (version text, download, help and home pages) and
// the donation page. The hosts and the donation account are build settings
// (OL_MAKER_HOST, OL_DONATION_HOST, OL_DONATION_ACCOUNT).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ol {

inline constexpr char kVersionTextPath[] = "/currentversion.txt";
inline constexpr char kDownloadPath[] = "/download-ombrelucidor/";
inline constexpr char kHelpPath[] = "/ombrelucidor-help/";
inline constexpr char kHomePath[] = "/";
inline constexpr std::size_t kVersionTextBytes = 10;

// "http://" + the maker's host + path.
std::string MakerPage(const char* path);

enum class UpdateResult { NoAnswer, UpToDate, OtherVersion };
struct UpdateCheck {
  UpdateResult result = UpdateResult::NoAnswer;
  std::string version;  // the four characters published
};
// The published version text (nothing when it could not be fetched) against
// the last four characters of the window title; any difference counts.
UpdateCheck CompareVersionText(const std::optional<std::vector<std::uint8_t>>& text,
                               const std::string& title);

// The donation page for list item `index` (the second amount when none is
// chosen), in euros or in dollars.
std::string DonationUrl(bool euros, int index);

}  // namespace ol
