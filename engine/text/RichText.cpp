/*
 * Turns label markup into spans of text that each have one look, and text into codepoints. Parse
 * walks the markup once, gathering plain text in a pending string; a tag it accepts first flushes
 * that text as a span, then changes the current style. Colours and sizes are kept on stacks, bold
 * and italic as depth counters. Strip reuses Parse, and Escape relies on the way Parse reads
 * noparse regions, so a change there affects both.
 */
#include "engine/text/RichText.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Names match exactly, in lower case; nullopt makes Parse show the whole tag as text.
std::optional<Color> NamedColor(const std::string& name) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named table[] = {
        {"white", {1, 1, 1}},       {"black", {0, 0, 0}},         {"red", {1, 0, 0}},
        {"green", {0, 0.5f, 0}},    {"blue", {0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.647f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
        {"cyan", {0, 1, 1}},        {"magenta", {1, 0, 1}},
    };
    for (const auto& n : table)
        if (name == n.name) return n.color;
    return std::nullopt;
}

// The value after '=', without its quotes; nullopt when the quotes do not match.
std::optional<std::string> Unquote(std::string v) {
    if (!v.empty() && (v.front() == '\'' || v.front() == '"')) {
        // A lone quote character is both front and back, so the length check keeps it from passing
        // as a pair.
        if (v.size() < 2 || v.back() != v.front()) return std::nullopt;
        return v.substr(1, v.size() - 2);
    }
    if (!v.empty() && (v.back() == '\'' || v.back() == '"')) return std::nullopt;
    return v;
}

// Returns pixels: "24" gives 24, and "150%" inside 20 pixel text gives 20 * 150 / 100 = 30.
std::optional<float> ParseSize(const std::string& v, float enclosing) {
    if (v.empty()) return std::nullopt;
    bool percent = v.back() == '%';
    std::string number = percent ? v.substr(0, v.size() - 1) : v;
    if (number.empty()) return std::nullopt;
    char* end = nullptr;
    float value = std::strtof(number.c_str(), &end);
    // strtof stops at the first character it cannot use, so "12px" fails the end test. Writing
    // !(value > 0) turns away NaN as well as zero and negative sizes.
    if (end != number.c_str() + number.size() || !(value > 0)) return std::nullopt;
    return percent ? enclosing * value / 100.0f : value;
}

constexpr const char* kNoParse = "<noparse>";
constexpr const char* kNoParseEnd = "</noparse>";

}  // namespace

std::vector<TextSpan> RichText::Parse(const std::string& markup, const Color& baseColor, float baseSize) {
    // The first entry of each stack is the label's own style and is never popped, so back() is
    // valid and colors.size() == 1 means that no colour tag is open.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    // Depths rather than flags: closing an inner bold tag leaves the text bold while an outer one
    // is open.
    int bold = 0, italic = 0;
    std::vector<TextSpan> spans;
    std::string pending;
    // Has to run before a style changes, since the pending text was read under the old style. Text
    // that looks the same as the last span joins it, so a bold tag opened and closed with nothing
    // inside does not split the text around it.
    auto flush = [&] {
        if (pending.empty()) return;
        const TextSpan next{pending, colors.back(), sizes.back(), bold > 0, italic > 0, colors.size() == 1};
        const TextSpan* last = spans.empty() ? nullptr : &spans.back();
        if (last && last->color == next.color && last->size == next.size && last->bold == next.bold &&
            last->italic == next.italic && last->labelColor == next.labelColor)
            spans.back().text += pending;
        else
            spans.push_back(next);
        pending.clear();
    };

    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            pending += markup[i++];
            continue;
        }
        size_t close = markup.find('>', i + 1);
        size_t nextOpen = markup.find('<', i + 1);
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
            pending += markup[i++];  // a lone '<' is text
            continue;
        }
        std::string body = markup.substr(i + 1, close - i - 1);
        std::string name = body, value;
        bool hasValue = false;
        if (size_t eq = body.find('='); eq != std::string::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
            hasValue = true;
        }
        // Only the name is lowered; the value keeps its case for the lookups below.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "noparse" && !hasValue) {
            const size_t end = markup.find(kNoParseEnd, close + 1);
            // No flush is needed, as the style stays the same. With the opening tag at 0 to 8 and
            // three characters inside, close is 8 and end is 12: 12 - 8 - 1 = 3 characters are
            // copied, and i becomes 12 + 10 = 22.
            pending += markup.substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
            i = end == std::string::npos ? markup.size() : end + std::string(kNoParseEnd).size();
            continue;
        }
        bool handled = false;
        if (name == "color" && hasValue) {
            if (auto v = Unquote(value)) {
                std::optional<Color> c = !v->empty() && (*v)[0] == '#' ? Color::FromHex(*v) : NamedColor(*v);
                if (c) {
                    flush();
                    colors.push_back(*c);
                    handled = true;
                }
            }
        } else if (name == "size" && hasValue) {
            if (auto v = Unquote(value))
                if (auto s = ParseSize(*v, sizes.back())) {
                    flush();
                    sizes.push_back(*s);
                    handled = true;
                }
        } else if (name == "/color" && !hasValue) {
            flush();
            if (colors.size() > 1) colors.pop_back();
            handled = true;
        } else if (name == "/size" && !hasValue) {
            flush();
            if (sizes.size() > 1) sizes.pop_back();
            handled = true;
        } else if ((name == "b" || name == "i") && !hasValue) {
            flush();
            (name == "b" ? bold : italic)++;
            handled = true;
        } else if ((name == "/b" || name == "/i") && !hasValue) {
            flush();
            int& depth = name == "/b" ? bold : italic;
            if (depth > 0) --depth;
            handled = true;
        }
        if (handled) {
            i = close + 1;
        } else {
            // One character is enough: body holds no '<', so the rest of the tag is then read as
            // plain text.
            pending += markup[i++];  // unknown or malformed: the '<' and what follows stay text
        }
    }
    flush();
    return spans;
}

std::string RichText::Strip(const std::string& markup) {
    std::string out;
    // The colour and size given here do not reach the result; using Parse makes Strip drop the
    // same tags as a label does.
    for (const auto& span : Parse(markup, Color::White(), 1)) out += span.text;
    return out;
}

std::string RichText::Escape(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;  // nothing in it can read as a tag
    // A "</noparse>" inside the text would end the region early: it is closed there and the
    // sequence given as a lone "<" and the rest, each in a region of its own.
    const std::string end = kNoParseEnd;
    std::string out = kNoParse;
    for (size_t from = 0;;) {
        const size_t at = text.find(end, from);
        out += text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        // If the text is an "a", the closing tag and a "b", Parse reads three regions, "a", "<"
        // and "/noparse>b", which join up to the original.
        out += end + kNoParse + "<" + end + kNoParse + end.substr(1);
        from = at + end.size();
    }
    return out + end;
}

std::vector<uint32_t> RichText::DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte
        // or one that cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's 5, 4 or 3 payload bits. For E2 80 A6, cp goes from 0x2 to
        // 0x80 to 0x2026.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest value that needs each length. A smaller one is an overlong form, such as C0
        // AF for '/', and is refused.
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace engine
