#pragma once
// Dotted version texts ("2.0", "2.1", "10.0.3") compared number by number from the left. A piece
// that is not a number counts as 0 and missing pieces count as 0, so "2..1" equals "2.0.1".
#include <string>
#include <vector>

namespace Velmora::Utils {

class VersionText {
  public:
    static std::vector<long long> Parse(const std::string& version);  // the numbers; never throws
    static int Compare(const std::string& a, const std::string& b);   // -1, 0 or 1
    static bool IsLower(const std::string& a, const std::string& b) { return Compare(a, b) < 0; }
};

}  // namespace Velmora::Utils
