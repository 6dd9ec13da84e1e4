#pragma once
#include <string>
#include <string_view>

// A character's or a mini-game's text as the info box shows it: the first line is the
// title; a text of exactly three lines keeps its last two as the description, any other
// keeps only its second line, and a text of one line has no description.
struct InfoLines {
    std::string title, desc;
};

inline InfoLines infoLines(std::string_view text) {
    std::string_view pieces[3];
    size_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\r', start);
        if (count < 3) pieces[count] = text.substr(start, end - start);
        ++count;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    InfoLines out{std::string(pieces[0]), std::string(count > 1 ? pieces[1] : "")};
    if (count == 3) (out.desc += '\r') += pieces[2];
    return out;
}
