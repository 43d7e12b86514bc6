/*
 * Fetches pictures over HTTP with DownloadImage against a local HttpTestServer, one route per kind
 * of answer. A good PNG must decode back to the exact raster it was made from. Pages that are not
 * pictures, redirects, missing paths, answers that never finish and answers that never stop
 * growing must each raise PlatformError with a telling message.
 */
#include "app/download.h"

#include <gtest/gtest.h>

#include "platform/imageio/imageio.h"
#include "tests/app/http_test_server.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using Server = test::HttpTestServer;

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

struct DownloadTest : ::testing::Test {
  Raster picture = test::MakeTestPicture(40, 30);
  // The PNG is encoded from the test picture itself, so a decoded download can be compared with it
  // for equality.
  std::string png = Bytes(imageio::EncodePng(picture, imageio::PngChannels::Rgb));
  Server server{{
      {"/good.png", {Server::Answer::Body, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(png.size()), png}},
      {"/page", {Server::Answer::Body, "HTTP/1.1 200 OK\r\nContent-Length: 15", "<html>hi</html>"}},
      {"/moved", {Server::Answer::Body, "HTTP/1.1 302 Found\r\nLocation: /good.png\r\nContent-Length: 0", ""}},
      {"/endless", {Server::Answer::Endless, "HTTP/1.1 200 OK\r\nContent-Type: image/png", "\x89PNG"}},
      {"/flood", {Server::Answer::Flood, "HTTP/1.1 200 OK\r\nContent-Type: image/png", "\x89PNG"}},
  }};
  DownloadLimits limits{2000, 1500, 256 * 1024};
};

TEST_F(DownloadTest, APictureIsToldByItsBytesAndDecoded) {
  Raster got = DownloadImage(server.url("/good.png"), limits);
  EXPECT_EQ(got, picture);
}

TEST_F(DownloadTest, WhatIsNotAPictureOrNotAnAnswerToKeepIsRefused) {
  struct Case {
    const char* path;
    const char* message;
  };
  // A 302 is reported, not followed, even though its target would be a good picture.
  for (Case c : {Case{"/page", "Unrecognized file format!"}, Case{"/moved", "HTTP 302"},
                 Case{"/missing", "HTTP 404"}, Case{"/endless", "Timeout"},
                 Case{"/flood", "larger than"}}) {
    try {
      DownloadImage(server.url(c.path), limits);
      ADD_FAILURE() << c.path << " was accepted";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.path << ": " << e.what();
    }
  }
}

TEST(Download, OnlyPlainHttpIsSpoken) {
  // A URL with a scheme other than http is refused before any fetch.
  EXPECT_THROW(HttpGet("file:///etc/hostname"), PlatformError);
}

}  // namespace
}  // namespace ol
