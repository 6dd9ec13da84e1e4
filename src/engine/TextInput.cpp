#include "engine/TextInput.h"

#include "engine/Stage.h"

namespace eng {

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

size_t countChars(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += !continuation(c);
    return n;
}

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

TextInput::TextInput(float s, Color c, Align a) : TextField(s, c, a) {
    mouseEnabled = true;
    composition_.reserve(64);
    shown_.reserve(256);
}

TextInput::~TextInput() {
    if (stage_) stage_->focus(nullptr);
}

void TextInput::focusedBy(Stage* stage, uint64_t tick) {
    stage_ = stage;
    focusTick_ = tick;
    caretOn_ = true;
    composition_.clear();
}

void TextInput::type(std::string_view utf8) {
    std::string t = text();
    size_t room = maxChars == 0 ? std::string::npos : maxChars - std::min(maxChars, countChars(t));
    for (size_t i = 0; i < utf8.size() && room > 0;) {
        const size_t n = std::min(sequenceLength(utf8[i]), utf8.size() - i);
        if (static_cast<unsigned char>(utf8[i]) >= 0x20 && utf8[i] != 0x7F) {
            t.append(utf8.substr(i, n));
            --room;
        }
        i += n;
    }
    setText(t);
    caretOn_ = true;
}

void TextInput::backspace() {
    std::string t = text();
    size_t end = t.size();
    while (end > 0 && continuation(t[end - 1])) --end;
    t.resize(end > 0 ? end - 1 : 0);
    setText(t);
    caretOn_ = true;
}

void TextInput::compose(std::string_view utf8) {
    composition_.assign(utf8.data(), utf8.size());
}

std::string_view TextInput::shown() const {
    if (!focused()) return text();
    shown_.assign(text());
    shown_ += composition_;
    if (caretOn_) shown_ += '|';
    return shown_;
}

bool TextInput::hitContent(float lx, float ly) const {
    if (box.isEmpty()) return TextField::hitContent(lx, ly);
    return lx >= box.x0 && lx <= box.x1 && ly >= box.y0 && ly <= box.y1;
}

void TextInput::contentBounds(const Matrix& m, Rect& r) const {
    if (box.isEmpty()) return TextField::contentBounds(m, r);
    r.include(m.apply(box.x0, box.y0));
    r.include(m.apply(box.x1, box.y0));
    r.include(m.apply(box.x0, box.y1));
    r.include(m.apply(box.x1, box.y1));
}

}  // namespace eng
