/*
 * Fetches a picture over HTTP with libcurl. HttpGet and HttpGetFirstBytes build their handle with
 * NewHandle and Configure, and Collect appends the body into a Body up to its cap. HttpGet raises
 * when the body is too large, the transfer fails or the status is not 2xx. HttpGetFirstBytes
 * treats a transfer stopped at its count as success and returns nothing on any other failure.
 * DownloadImage sniffs the bytes before decoding them.
 */
#include "app/download.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "platform/imageio/imageio.h"

namespace ol {

namespace {

struct CurlDeleter {
  // Every handle is freed by curl_easy_cleanup when its Curl owner goes out of scope.
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

struct Body {
  std::vector<std::uint8_t> bytes;
  // maxBytes for a full download, `count` for a partial one.
  std::size_t cap;
  bool tooLarge = false;
  bool keepFirst = false;  // take the first `cap` bytes and end there
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  Body& body = *static_cast<Body*>(user);
  std::size_t n = size * count;
  // Example: cap 100, 90 held and a chunk of 20 arrive; keepFirst copies 10 more. Returning 0
  // makes libcurl stop with a write error.
  if (body.bytes.size() + n > body.cap) {
    if (body.keepFirst) body.bytes.insert(body.bytes.end(), data, data + (body.cap - body.bytes.size()));
    body.tooLarge = true;
    return 0;  // ends the transfer
  }
  body.bytes.insert(body.bytes.end(), data, data + n);
  return n;
}

std::string SizeText(std::size_t bytes) {
  // Sizes round down. Example: 3,500,000 bytes give "3 MB" and 900,000 give "878 KB".
  return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

Curl NewHandle() {
  static std::once_flag once;
  // curl_global_init runs once per process, even when called from several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Curl curl(curl_easy_init());
  if (!curl) raiseFailure("Cannot start the download");
  return curl;
}

void Configure(CURL* c, const std::string& url, const DownloadLimits& limits, Body& body) {
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Only plain http is allowed, and with redirects off a 3xx answer comes back as its status and
  // fails the 2xx test.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // NOSIGNAL keeps libcurl's timeouts from using signals.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // The declared-size limit is set only for full downloads; a partial read must still accept a
  // large file.
  if (!body.keepFirst)
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
}

}  // namespace

std::vector<std::uint8_t> HttpGet(const std::string& url, const DownloadLimits& limits) {
  Curl curl = NewHandle();
  Body body{{}, limits.maxBytes};
  Configure(curl.get(), url, limits, body);
  CURLcode result = curl_easy_perform(curl.get());
  const std::string failed = "Cannot download " + url + ": ";
  // Either the server declared a length over the limit or the body grew past the cap in Collect.
  if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
    raiseFailure(failed + "the picture is larger than " + SizeText(limits.maxBytes));
  if (result != CURLE_OK) raiseFailure(failed + curl_easy_strerror(result));
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299)
    raiseFailure(failed + "the server answered HTTP " + std::to_string(status));
  return std::move(body.bytes);
}

std::optional<std::vector<std::uint8_t>> HttpGetFirstBytes(const std::string& url, std::size_t count,
                                                           const DownloadLimits& limits) {
  Curl curl = NewHandle();
  Body body{{}, count, false, true};
  Configure(curl.get(), url, limits, body);
  CURLcode result = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  // The write error from stopping at `count` is not a failure when Collect set tooLarge; the
  // status must still be 2xx.
  if ((result != CURLE_OK && !body.tooLarge) || status < 200 || status > 299) return std::nullopt;
  return std::move(body.bytes);
}

Raster DownloadImage(const std::string& url, const DownloadLimits& limits) {
  std::vector<std::uint8_t> bytes = HttpGet(url, limits);
  // Unknown bytes are refused before Decode sees them.
  if (imageio::SniffFormat(bytes) == imageio::Format::Unknown) raiseBadPicture("Unrecognized file format!");
  return imageio::Decode(bytes);
}

}  // namespace ol
