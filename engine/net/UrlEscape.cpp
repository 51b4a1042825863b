#include "engine/net/UrlEscape.h"

#include <climits>

#include <curl/curl.h>

namespace engine {

std::string UrlEscape::Escape(const std::string& value) {
    if (value.empty() || value.size() > static_cast<size_t>(INT_MAX)) return "";
    // A null handle is allowed for escaping (libcurl 7.82 and later).
    char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!escaped) return "";
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace engine
