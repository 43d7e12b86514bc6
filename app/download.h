#pragma once
// Fetching a picture named by an "http://" address: one plain HTTP/1.1 GET,
// redirects not followed, bounded in time and size; the picture's format is
// told by its first bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace ol {

struct DownloadLimits {
  long connectTimeoutMs = 15'000;
  long totalTimeoutMs = 120'000;
  std::size_t maxBytes = std::size_t{200} << 20;
};

// The response body of a 2xx answer. Raises with the reason otherwise.
std::vector<std::uint8_t> HttpGet(const std::string& url, const DownloadLimits& limits = {});

// At most the first `count` bytes of a 2xx answer; nothing when the
// server cannot be reached or answers otherwise.
std::optional<std::vector<std::uint8_t>> HttpGetFirstBytes(const std::string& url, std::size_t count,
                                                           const DownloadLimits& limits = {});

// A body that is not a BMP, GIF, PNG or JPEG raises "Unrecognized file format!".
Raster DownloadImage(const std::string& url, const DownloadLimits& limits = {});

}  // namespace ol
