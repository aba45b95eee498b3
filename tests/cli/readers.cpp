/*
 * Turns exported exercise text back into plain values that a test can compare. The Cloze and GIFT
 * readers look for delimiters in text that is still escaped, cut the pieces out, and only then
 * undo the escapes; the other way round, an escaped delimiter would pass for a real one. Both hand
 * each answer to the same splitter, and the XML reader decodes its entities through the HTML one.
 * Malformed input that they detect is recorded as a test failure, and what could be read is still
 * returned.
 */
#include "readers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The text with each backslash escape undone.
std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The character after a backslash is kept as it is, so "a\=b" gives "a=b". A backslash
        // that ends the text has nothing to escape and stays.
        if (text[k] == '\\' && k + 1 < text.size()) ++k;
        out += text[k];
    }
    return out;
}

// The first place from `from` where one of `chars` stands unescaped, or npos.
std::size_t find_unescaped(std::string_view text, std::string_view chars, std::size_t from = 0) {
    // The start must not fall inside an escape, or the escaped character would count as bare. A
    // start of npos skips the loop and gives npos, which callers use to pass on an earlier miss.
    for (std::size_t k = from; k < text.size(); ++k) {
        if (text[k] == '\\') {
            ++k;
            continue;
        }
        if (chars.find(text[k]) != std::string_view::npos) return k;
    }
    return std::string_view::npos;
}

// "%50%text#feedback", "=text", "text".
GradedAnswer graded(std::string_view answer, bool equals_is_full) {
    double percent = 0;
    if (equals_is_full && !answer.empty() && answer.front() == '=') {
        percent = 100;
        answer.remove_prefix(1);
    }
    // A percentage is read after the "=" and overrides its 100: "=%50%text" ends with 50 and
    // "text".
    if (!answer.empty() && answer.front() == '%') {
        const std::size_t end = answer.find('%', 1);
        percent = std::strtod(std::string(answer.substr(1, end - 1)).c_str(), nullptr);
        answer.remove_prefix(end + 1);
    }
    // The first bare "#" parts text from feedback. Without one, the npos makes substr take the
    // whole answer and the feedback is empty.
    const std::size_t hash = find_unescaped(answer, "#");
    std::string text = unescaped(answer.substr(0, hash));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return {percent, text, hash == std::string_view::npos ? "" : unescaped(answer.substr(hash + 1))};
}

}  // namespace

std::vector<Blank> cloze_blanks(std::string_view html) {
    std::vector<Blank> blanks;
    for (std::size_t open = html.find('{'); open != std::string_view::npos; open = html.find('{', open + 1)) {
        // Each search runs only if the one before it found something, so a missing colon or brace
        // ends as npos in close, and the one test of close below covers all three.
        const std::size_t colon = html.find(':', open);
        const std::size_t second = colon == std::string_view::npos ? colon : html.find(':', colon + 1);
        const std::size_t close = second == std::string_view::npos ? second : find_unescaped(html, "}", second);
        const std::string weight(html.substr(open + 1, colon - open - 1));
        const std::string type(html.substr(colon + 1, second - colon - 1));
        if (close == std::string_view::npos || weight.empty() ||
            weight.find_first_not_of("0123456789") != std::string::npos || type.empty() ||
            type.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos) {
            ADD_FAILURE() << "a brace that opens no blank: " << html.substr(open, 40);
            // Reading stops at the first bad brace, and the blanks already read are returned.
            break;
        }
        Blank blank{std::atoi(weight.c_str()), type, {}};
        const std::string_view answers = html.substr(second + 1, close - second - 1);
        // Answers are cut at each bare "~". For "=4~%50%5" that gives "4" with 100 and "5" with
        // 50. An empty list still gives one empty answer.
        for (std::size_t start = 0;;) {
            const std::size_t tilde = find_unescaped(answers, "~", start);
            blank.answers.push_back(graded(answers.substr(start, tilde - start), true));
            if (tilde == std::string_view::npos) break;
            start = tilde + 1;
        }
        blanks.push_back(std::move(blank));
        // The search resumes after the closing brace, so an escaped brace inside an answer is not
        // taken for a new blank.
        open = close;
    }
    return blanks;
}

std::vector<GiftQuestion> gift_questions(std::string_view gift, std::string& category) {
    std::vector<GiftQuestion> questions;
    while (!gift.empty()) {
        // A blank line ends each block, so a question's text cannot contain one. The last block
        // may end with the file instead.
        const std::size_t end = gift.find("\n\n");
        std::string_view block = gift.substr(0, end);
        gift.remove_prefix(end == std::string_view::npos ? gift.size() : end + 2);
        if (block.starts_with("$CATEGORY:")) {
            // The caller's string is changed only here: with no category line it keeps its value,
            // and with several the last one wins.
            category = std::string(block.substr(10));
            while (!category.empty() && category.front() == ' ') category.erase(0, 1);
            continue;
        }
        GiftQuestion question;
        const std::size_t name_end = find_unescaped(block, ":", 2);
        // The test for npos must come before the substr, which throws on a position past the end.
        if (!block.starts_with("::") || name_end == std::string_view::npos || block.substr(name_end, 2) != "::") {
            ADD_FAILURE() << "a question without its name: " << block.substr(0, 40);
            continue;
        }
        question.name = unescaped(block.substr(2, name_end - 2));
        block.remove_prefix(name_end + 2);
        EXPECT_TRUE(block.starts_with("[html]")) << question.name;
        if (block.starts_with("[html]")) block.remove_prefix(6);

        // The text runs to the answer block, and the block ends the question.
        const std::size_t open = find_unescaped(block, "{");
        const std::size_t special = find_unescaped(block, "~=#}:");
        EXPECT_TRUE(special == std::string_view::npos || special > open) << "unescaped in the text: " << question.name;
        const std::size_t close = find_unescaped(block, "}", open);
        // Even one line feed after the brace fails here, so the last question must end at its
        // brace or with a full blank line.
        if (open == std::string_view::npos || close != block.size() - 1) {
            ADD_FAILURE() << "the answer block does not end the question: " << question.name;
            continue;
        }
        question.text = unescaped(block.substr(0, open));
        std::string_view answers = block.substr(open + 1, close - open - 1);
        // General feedback is cut off before the answers are split; otherwise the last answer
        // would take it as its own feedback, from the first "#".
        if (const std::size_t general = answers.find("####"); general != std::string_view::npos) {
            question.feedback = unescaped(answers.substr(general + 4));
            answers = answers.substr(0, general);
        }
        for (std::size_t start = find_unescaped(answers, "=~"); start != std::string_view::npos;) {
            const std::size_t next = find_unescaped(answers, "=~", start + 1);
            std::string_view answer = answers.substr(start, next - start);
            // The "~" goes, but the "=" stays for the splitter, which reads it as 100. A "~"
            // answer without a percentage keeps 0.
            if (answer.front() == '~') answer.remove_prefix(1);
            question.answers.push_back(graded(answer, true));
            start = next;
        }
        questions.push_back(std::move(question));
    }
    return questions;
}

std::string html_text(std::string_view html) {
    std::string text;
    for (std::size_t k = 0; k < html.size(); ++k) {
        if (html[k] == '<') {
            // This lands on the ">", and the loop's own step moves past it.
            k = html.find('>', k);
            continue;
        }
        if (html[k] != '&') {
            text += html[k];
            continue;
        }
        const std::size_t end = html.find(';', k);
        const std::string_view entity = html.substr(k + 1, end - k - 1);
        if (entity == "lt")
            text += '<';
        else if (entity == "gt")
            text += '>';
        else if (entity == "amp")
            text += '&';
        else if (entity == "quot")
            text += '"';
        else if (entity.starts_with("#"))
            text += static_cast<char>(std::atoi(std::string(entity.substr(1)).c_str()));
        else
            ADD_FAILURE() << "unknown entity " << entity;
        // Decoded text is not scanned again, so "&amp;lt;" comes out as "&lt;" and not as "<".
        k = end;
    }
    return text;
}

std::string one_line(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n';
        // Leading blanks are dropped, but a run at the end leaves one: "  a\n\tb " becomes "a b ".
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

std::vector<std::string> moodle_xml_texts(std::string_view xml) {
    std::vector<std::string> texts;
    constexpr std::string_view Open = "<text>", Close = "</text>", CdataOpen = "<![CDATA[", CdataClose = "]]>";
    for (std::size_t at = xml.find(Open); at != std::string_view::npos; at = xml.find(Open, at)) {
        at += Open.size();
        std::string text;
        // The pieces an XML parser hands over one by one: a section, an
        // entity, a run of characters, a line feed; the blank ones are lost.
        const auto keep = [&](std::string_view piece) {
            // A piece with any other character keeps its blanks, so "a &lt; b" gives "a < b",
            // while "&amp; &amp;" loses the blank between and gives "&&".
            if (piece.find_first_not_of(" \t\n\r") != std::string_view::npos) text += piece;
        };
        while (!xml.substr(at).starts_with(Close)) {
            if (at >= xml.size()) {
                ADD_FAILURE() << "a text that does not close";
                return texts;
            }
            if (xml.substr(at).starts_with(CdataOpen)) {
                const std::size_t end = xml.find(CdataClose, at);
                for (std::string_view section = xml.substr(at + CdataOpen.size(), end - at - CdataOpen.size());
                     !section.empty();) {
                    // Each line of a section is a piece of its own and so is its line feed, which
                    // is blank and gets lost: "a\nb" comes out as "ab".
                    const std::size_t feed = section.find('\n');
                    keep(section.substr(0, feed));
                    if (feed == std::string_view::npos) break;
                    keep("\n");
                    section.remove_prefix(feed + 1);
                }
                at = end + CdataClose.size();
            } else if (xml[at] == '&') {
                const std::size_t end = xml.find(';', at);
                keep(html_text(xml.substr(at, end + 1 - at)));
                at = end + 1;
            } else if (xml[at] == '\n') {
                keep("\n");
                ++at;
            } else {
                const std::size_t end = xml.find_first_of("&<\n", at);
                keep(xml.substr(at, end - at));
                at = end;
            }
        }
        const std::size_t first = text.find_first_not_of(" \t\n\r"), last = text.find_last_not_of(" \t\n\r");
        // A text with nothing but blanks left has no first character, and substr would throw on
        // npos, so it becomes an empty entry and keeps its place in the list.
        texts.push_back(first == std::string::npos ? "" : text.substr(first, last + 1 - first));
    }
    return texts;
}
