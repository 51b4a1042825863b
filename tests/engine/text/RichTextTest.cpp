/*
 * Checks how RichText turns tagged markup into styled spans, and how it strips tags, escapes
 * outside text and decodes UTF-8. Parse starts from a base colour and size, here white and 20;
 * Describe flattens its spans into one string, so a single comparison covers the text, the styles
 * and where the spans split. Malformed tags are expected to come out as visible text.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::RichText;
using engine::TextSpan;

namespace {

const Color kBase = Color::White();
const Color kGreen = *Color::FromHex("#00E031");

// A bold green 50 at size 20 reads [50|00E031|20|b]. The size is cut to a whole number, so a
// fraction would not show.
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const auto& s : spans) {
        out += "[" + s.text + "|" + s.color.ToHex() + "|" + std::to_string(static_cast<int>(s.size));
        if (s.bold) out += "|b";
        if (s.italic) out += "|i";
        out += "]";
    }
    return out;
}

}  // namespace

TEST(RichText, ColourAndSizeTagsSplitTheTextIntoStyledSpans) {
    struct Case {
        const char* markup;
        const char* expected;
    };
    // The base size is 20, so 150% gives 30. Tag names match in either case, and the space between
    // two tagged words forms a span of its own in the base style.
    const Case cases[] = {
        {"plain", "[plain|FFFFFF|20]"},
        {"You got <color='#00E031'>50</color> diamonds",
         "[You got |FFFFFF|20][50|00E031|20][ diamonds|FFFFFF|20]"},
        {"<color=#00E031>unquoted</color>", "[unquoted|00E031|20]"},
        {"<color=\"#FF0000\">double</color>", "[double|FF0000|20]"},
        {"<COLOR=red>named</COLOR>", "[named|FF0000|20]"},
        {"a<size=40>big</size>b", "[a|FFFFFF|20][big|FFFFFF|40][b|FFFFFF|20]"},
        {"<size=150%>x</size>", "[x|FFFFFF|30]"},
        {"<b>bold</b> <i>it</i>", "[bold|FFFFFF|20|b][ |FFFFFF|20][it|FFFFFF|20|i]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.markup, kBase, 20)), c.expected) << c.markup;
}

TEST(RichText, NestedTagsRestoreTheEnclosingStyleWhenClosed) {
    // Colour and size are undone separately: closing the inner colour before c brings green back
    // but keeps size 10, and only the closing size tag returns d to 20.
    auto spans =
        RichText::Parse("<color=#00E031>a<size=10><color=#FF0000>b</color>c</size>d</color>e", kBase, 20);
    EXPECT_EQ(Describe(spans), "[a|00E031|20][b|FF0000|10][c|00E031|10][d|00E031|20][e|FFFFFF|20]");
    EXPECT_EQ(spans[0].color, kGreen);
}

TEST(RichText, UnclosedTagsLastToTheEndAndStrayClosingTagsAreDropped) {
    EXPECT_EQ(Describe(RichText::Parse("<color=#00E031>open <size=30>to the end", kBase, 20)),
              "[open |00E031|20][to the end|00E031|30]");
    // Dropping the stray closers leaves one span, not two split where the tags stood.
    EXPECT_EQ(Describe(RichText::Parse("stray</color></size></b> close", kBase, 20)),
              "[stray close|FFFFFF|20]");
}

TEST(RichText, UnknownAndMalformedTagsAreShownAsText) {
    const char* shown[] = {
        "<u>under</u>",
        "<color=#12345>short hex</color>",
        "<color='#00E031>open quote",
        "<size=abc>x",
        "<size=-3>x",
        "<color>no value",
        "a < b > c",
        "unterminated <color=#00E031",
        "<size=10%%>x",
    };
    for (const char* markup : shown) {
        std::string plain;
        for (const auto& s : RichText::Parse(markup, kBase, 20)) plain += s.text;
        // The short hex case, for instance, keeps its opening tag as text, but its closing tag has
        // nothing to close and is dropped; the closing u tag is of an unknown kind and stays.
        std::string expected = markup;
        // Only the well-formed closing tags that follow may vanish.
        for (const char* closer : {"</color>"})
            if (auto at = expected.find(closer); at != std::string::npos)
                expected.erase(at, std::string(closer).size());
        EXPECT_EQ(plain, expected) << markup;
    }
    EXPECT_EQ(RichText::Strip("<color='#00E031'>5</color> of <x>10</x>"), "5 of <x>10</x>");
}

// Outside text (a file or player name) escaped into a highlighted message shows exactly as it
// stands, whatever markup it looks like, and leaves the markup around it working.
TEST(RichText, AnEscapedNameIsShownAsItStandsInsideTheMarkupAroundIt) {
    // The names holding a closing noparse tag are the hard ones: merely wrapping the name in
    // noparse would end there and let the size tag after it take effect.
    const char* names[] = {
        "Plain Song.mp3",
        "<size=300>Big.mp3",
        "<color=#ff0000>Red</color> <b>bold",
        "a </noparse><size=300> b",
        "</noparse>",
        "<noparse>",
        "trailing <",
    };
    for (const char* name : names) {
        const std::string markup = "Import <color='#00E031'>" + RichText::Escape(name) + "</color>?";
        EXPECT_EQ(Describe(RichText::Parse(markup, kBase, 20)),
                  "[Import |FFFFFF|20][" + std::string(name) + "|00E031|20][?|FFFFFF|20]")
            << markup;
    }
    EXPECT_EQ(RichText::Escape("Plain Song.mp3"), "Plain Song.mp3") << "text without a '<' stays as it is";
    EXPECT_EQ(Describe(RichText::Parse("<noparse><b>open to the end", kBase, 20)), "[<b>open to the end|FFFFFF|20]");
}

TEST(RichText, Utf8DecodesMultiByteCharactersAndReplacesBrokenBytes) {
    EXPECT_EQ(RichText::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5"),
              (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F3B5}));
    // Each byte that cannot be decoded gives one U+FFFD, so the two-byte overlong form gives two
    // and the surrogate three, and decoding resumes at y.
    EXPECT_EQ(RichText::DecodeUtf8("x\xC3"), (std::vector<uint32_t>{'x', 0xFFFD}));              // truncated
    EXPECT_EQ(RichText::DecodeUtf8("\xC0\x80y"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 'y'}));  // overlong
    EXPECT_EQ(RichText::DecodeUtf8("\xED\xA0\x80"),
              (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
}
