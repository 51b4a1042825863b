#pragma once
// Percent-encoding of a query value: every byte but the unreserved letters, digits and "-._~" is
// written as %XX, so the value cannot change the address it is put into (libcurl's escape).
#include <string>

namespace engine {

class UrlEscape {
  public:
    static std::string Escape(const std::string& value);
};

}  // namespace engine
