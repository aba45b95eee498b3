#pragma once
// Scenario documents in a stream of lines: JSON Lines, scenario files laid
// out over many lines one after another, or both mixed.

#include <string>
#include <string_view>

#include "scenario.h"

namespace cenario {

// Gathers lines into documents. A document ends with the line on which its
// braces close; a line that starts with "{" while one is still open starts
// a new one, and the open one is handed over as it is, for the reader to
// find it malformed. Blank lines between documents are skipped.
class Documents {
public:
    // What a line completes: nothing, a document, or a document past
    // MaxBytes (its text dropped; its lines are skipped up to its end).
    enum Got { Nothing, Document, TooLong };

    // Takes the next line, numbered from 1, without its line feed. `take` is
    // called with each document that the line completes, and its first
    // line: the one left open first, when this line starts another.
    template <typename Take>
    void add(std::string_view line, long long number, Take take) {
        if (depth_ > 0 && line.starts_with('{')) end(take);
        if (!open_) {
            if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;
            scan(line);
            if (depth_ <= 0) {  // a document on a line of its own, as JSON Lines has them, is handed over as it is
                depth_ = 0;
                take(Document, line, number);
                return;
            }
            open_ = true;
            first_line_ = number;
        } else {
            scan(line);
        }
        if (!too_long_ && text_.size() + line.size() + 1 > MaxBytes) {
            too_long_ = true;
            text_.clear();
        }
        if (!too_long_) text_.append(line).append("\n");
        if (depth_ <= 0) end(take);
    }

    // Hands over the document left open at the end of the input.
    template <typename Take>
    void finish(Take take) {
        if (open_) end(take);
    }

private:
    template <typename Take>
    void end(Take take) {
        take(too_long_ ? TooLong : Document, std::string_view(text_), first_line_);
        text_.clear();
        open_ = too_long_ = in_string_ = escaped_ = false;
        depth_ = 0;
    }

    // Follows the braces outside strings.
    void scan(std::string_view line);

    std::string text_;
    bool open_ = false, too_long_ = false, in_string_ = false, escaped_ = false;
    long long depth_ = 0;
    long long first_line_ = 0;
};

}  // namespace cenario
