/*
 * Checks the update check and the donation links. HttpGetFirstBytes fetches the start of a page
 * from a local test server, and CompareVersionText compares those bytes with the program's title.
 * DonationUrl builds the payment page address for a currency and an amount choice.
 */
#include "app/web_links.h"

#include <gtest/gtest.h>

#include "app/download.h"
#include "tests/app/http_test_server.h"

namespace ol {
namespace {

using Server = test::HttpTestServer;

// Wraps the bytes of s in an engaged optional, which stands for a page that answered.
std::optional<std::vector<std::uint8_t>> Text(const std::string& s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

TEST(UpdateCheck, AnyDifferenceInTheFirstFourBytesCounts) {
  const std::string title = "Ombrelucidor 2.70";
  struct Case {
    std::optional<std::vector<std::uint8_t>> text;
    UpdateResult result;
    const char* version;
  } cases[] = {
      {Text("2.70"), UpdateResult::UpToDate, "2.70"},     {Text("2.70\r\n"), UpdateResult::UpToDate, "2.70"},
      {Text("2.80"), UpdateResult::OtherVersion, "2.80"}, {Text("2.60"), UpdateResult::OtherVersion, "2.60"},
      {Text("2.7"), UpdateResult::NoAnswer, ""},          {std::nullopt, UpdateResult::NoAnswer, ""},
  };
  // At least four bytes must arrive, so 2.7 gives NoAnswer, while the CRLF after 2.70 is ignored.
  // A missing answer also gives NoAnswer, with an empty version.
  for (const Case& c : cases) {
    UpdateCheck check = CompareVersionText(c.text, title);
    EXPECT_EQ(check.result, c.result) << c.version;
    EXPECT_EQ(check.version, c.version);
  }
}

TEST(UpdateCheck, ReadsAtMostTenBytesOfAnAnswerAndNothingOfAnError) {
  Server server{{
      {"/long",
       {Server::Answer::Body, "HTTP/1.1 200 OK\r\nContent-Length: 28", "2.80 and a long release note"}},
      {"/gone", {Server::Answer::Body, "HTTP/1.1 404 Not Found\r\nContent-Length: 9", "<html>404"}},
  }};
  DownloadLimits limits{2000, 2000, 0};
  auto text = HttpGetFirstBytes(server.url("/long"), kVersionTextBytes, limits);
  ASSERT_TRUE(text);
  // The 28-byte body is cut to its first ten bytes, "2.80 and a".
  EXPECT_EQ(std::string(text->begin(), text->end()), "2.80 and a");
  // A 404 answer and an unknown path both give an empty optional instead of their bodies.
  EXPECT_FALSE(HttpGetFirstBytes(server.url("/gone"), kVersionTextBytes, limits));
  EXPECT_FALSE(HttpGetFirstBytes(server.url("/missing"), kVersionTextBytes, limits));
}

TEST(Donation, TheEuroAndDollarPagesCarryTheirAmounts) {
  const std::string euros = DonationUrl(true, 1);
  EXPECT_NE(euros.find("/cgi-bin/webscr?cmd=_donations&business="), std::string::npos);
  // %2e is the percent-encoded dot, so choice 1 is 1.50 in euros and 2.00 in dollars.
  EXPECT_NE(euros.find("&amount=1%2e50&no_shipping=1&no_note=1&tax=0&currency_code=EUR&lc=FR&"),
            std::string::npos);
  EXPECT_TRUE(euros.starts_with("https://"));
  EXPECT_NE(DonationUrl(false, 1).find("&amount=2%2e00&"), std::string::npos);
  EXPECT_NE(DonationUrl(false, 1).find("currency_code=USD&lc=US&bn=PP%2dDonationsBF&charset=UTF%2d8"),
            std::string::npos);
  // Choice -1 gives the same address as choice 1.
  EXPECT_EQ(DonationUrl(false, -1), DonationUrl(false, 1));
  EXPECT_NE(DonationUrl(false, 6).find("&amount=15%2e00&"), std::string::npos);
}

}  // namespace
}  // namespace ol
