/*
 * Splits a version text at its dots into numbers and compares two such lists position by position.
 * Comparing numbers and not characters puts "2.10" above "2.9".
 */
#include "game/data/utils/VersionText.h"

#include <algorithm>
#include <cctype>

namespace Velmora::Utils {

std::vector<long long> VersionText::Parse(const std::string& version) {
    std::vector<long long> numbers;
    size_t start = 0;
    // The piece after the last dot is also stored, so the result is never empty: "" gives {0} and
    // "1. 10 .x" gives {1, 10, 0}.
    while (true) {
        size_t dot = version.find('.', start);
        std::string piece = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Trim blanks; anything else that is not all digits counts as 0.
        auto first = piece.find_first_not_of(" \t\r\n");
        auto last = piece.find_last_not_of(" \t\r\n");
        piece = first == std::string::npos ? "" : piece.substr(first, last - first + 1);
        // Eighteen digits always fit a long long, so stoll cannot overflow; a longer piece stays
        // 0.
        long long value = 0;
        bool digits =
            !piece.empty() && piece.size() <= 18 &&
            std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c); });
        if (digits) value = std::stoll(piece);
        numbers.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return numbers;
}

int VersionText::Compare(const std::string& a, const std::string& b) {
    auto x = Parse(a);
    auto y = Parse(b);
    size_t n = std::max(x.size(), y.size());
    for (size_t i = 0; i < n; ++i) {
        // Padding the shorter list with zeros makes "2.1" equal to "2.1.0".
        long long p = i < x.size() ? x[i] : 0;
        long long q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

}  // namespace Velmora::Utils
