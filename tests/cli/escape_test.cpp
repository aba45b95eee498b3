// The escapes of the exercise formats, one table of texts for each.

#include "cli/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    std::string escaped;
};

TEST(Escape, XmlAndHtml) {
    const Case cases[] = {
        {"<b>&\"x'", "&lt;b&gt;&amp;&quot;x'"},
        {"Ação → já", "Ação → já"},
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::xml_escaped(c.text), c.escaped) << c.text;
}

TEST(Escape, CdataKeepsTheTextAsItIs) {
    const Case cases[] = {
        {R"(a "b" & <c> &amp;)", R"(<![CDATA[a "b" & <c> &amp;]]>)"},
        {"", "<![CDATA[]]>"},
        // The end of a section, split over two.
        {"x]]>y]]>", "<![CDATA[x]]]]><![CDATA[>y]]]]><![CDATA[>]]>"},
    };
    for (const auto& c : cases) {
        std::string out;
        cli::append_cdata(out, c.text);
        EXPECT_EQ(out, c.escaped) << c.text;
    }
}

TEST(Escape, ClozeAnswersAndQuestionText) {
    EXPECT_EQ(cli::cloze_escaped(R"(a}b#c~d/e"f\g{h)"), R"(a\}b\#c\~d\/e\"f\\g{h)");
    EXPECT_EQ(cli::cloze_escaped("3 2 1"), "3 2 1");
    // In the question text no brace is left to open or close a blank.
    EXPECT_EQ(cli::cloze_html("{1:SHORTANSWER:=x} <&>"), "&#123;1:SHORTANSWER:=x&#125; &lt;&amp;&gt;");
}

TEST(Escape, Gift) {
    EXPECT_EQ(cli::gift_escaped(R"(a~b=c#d{e}f:g\h)"), R"(a\~b\=c\#d\{e\}f\:g\\h)");
    EXPECT_EQ(cli::gift_escaped("<p>% / \"</p>"), "<p>% / \"</p>");
}

TEST(Escape, Latex) {
    const Case cases[] = {
        {R"(\{}$&#_%)", R"(\textbackslash{}\{\}\$\&\#\_\%)"},
        {"^~<>\"|'`", R"(\textasciicircum{}\textasciitilde{}\textless{}\textgreater{}\textquotedbl{}\textbar{})"
                      R"(\textquotesingle{}\textasciigrave{})"},
        // Ligatures broken: no dash from "--", no low quote from ",,".
        {"a--b,,c", "a-{}-b,{},c"},
        {"a\tb", "a b"},
        // What the fonts print stays; math symbols as math; anything else a question mark.
        {"Ação «já» – “x” € → Ł", "Ação «já» – “x” € → Ł"},
        {"≤ ≥ ≠ − ∞", R"(\ensuremath{\leq} \ensuremath{\geq} \ensuremath{\neq} \ensuremath{-} \ensuremath{\infty})"},
        {"Ħ 中 😀", "? ? ?"},
        {"a\xff-b\xc3", "a?-b?"},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::latex_escaped(c.text), c.escaped) << c.text;
}

TEST(Escape, PlainText) {
    for (const std::string text : {"", "Ação", "SO 2025/Deadlock", "😀 中"})
        EXPECT_TRUE(cli::is_plain_text(text)) << text;
    // Control characters (C0, DEL, C1), a cut sequence, an overlong form, a
    // surrogate, a code point past U+10FFFF, a stray continuation byte.
    for (const std::string text : {"a\tb", "a\nb", "\x7f", "\xc2\x85", "\xc3", "\xe0\x80\xaf", "\xc0\xaf",
                                   "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80"})
        EXPECT_FALSE(cli::is_plain_text(text)) << testing::PrintToString(text);
}

}  // namespace
