/*
 * Turns marked-up text into runs in a single pass from left to right. Plain characters gather in a
 * pending string, and an accepted tag first flushes that string as a run in the current style,
 * then changes the style. A stack keeps the style from before each open tag, so closing one
 * restores exactly what was there.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <optional>

namespace tw {

namespace {

struct Style {
    bool bold = false, italic = false, hasColor = false;
    Color color;
    int size = 0;
};

enum class Tag { Bold, Italic, Color, Size };

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Quotes are stripped only as a matching pair. "#ff8800" gives 1, 136/255 and 0, with alpha left
// at 1 because only nine characters carry a fourth pair. Names must match in lower case, while hex
// digits may be either case.
std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    static const struct {
        const char* name;
        Color color;
    } names[] = {
        {"black", {0, 0, 0, 1}},          {"blue", {0, 0, 1, 1}},      {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"magenta", {1, 0, 1, 1}},        {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
        {"red", {1, 0, 0, 1}},            {"white", {1, 1, 1, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
    };
    for (auto& n : names)
        if (v == n.name) return n.color;
    return std::nullopt;
}

// The number must fill the whole value, so "40px" is refused, as is a size outside 1..1000.
std::optional<int> ParseSize(std::string_view v) {
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size() || n < 1 || n > 1000) return std::nullopt;
    return n;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back(TextRun{std::string(text), false, false, false, Color{}, 0});
        return runs;
    }
    std::vector<std::pair<Tag, Style>> open;  // each open tag with the style before it
    Style style;
    std::string pending;
    // Must run before the style changes, or the gathered text would take on the new style. The
    // clear() is needed because a moved-from string has no promised content.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({std::move(pending), style.bold, style.italic, style.hasColor, style.color, style.size});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            pending += text[i++];
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag[0] == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        size_t eq = body.find('=');
        std::string_view name = body.substr(0, eq), value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
        std::optional<Tag> kind;
        if (name == "b") kind = Tag::Bold;
        if (name == "i") kind = Tag::Italic;
        if (name == "color") kind = Tag::Color;
        if (name == "size") kind = Tag::Size;
        bool taken = false;
        if (kind && closing && value.empty()) {
            // Only the innermost open tag can be closed: in "<b><i>x</b>" the "</b>" stays as text
            // and both styles run on.
            if (!open.empty() && open.back().first == *kind) {
                flush();
                style = open.back().second;
                open.pop_back();
                taken = true;
            }
        } else if (kind && static_cast<int>(open.size()) < kMaxRichTextDepth) {
            // Works on a copy, so a tag with a bad value, such as an unknown colour, leaves the
            // current style alone and is shown as written.
            Style next = style;
            if (*kind == Tag::Bold && value.empty()) next.bold = taken = true;
            if (*kind == Tag::Italic && value.empty()) next.italic = taken = true;
            if (*kind == Tag::Color)
                if (auto c = ParseColor(value)) next.hasColor = taken = true, next.color = *c;
            if (*kind == Tag::Size)
                if (auto s = ParseSize(value)) next.size = *s, taken = true;
            if (taken) {
                flush();
                open.push_back({*kind, style});
                style = next;
            }
        }
        if (taken) {
            i = close + 1;
        } else {
            // Only the "<" is taken as text and the scan goes on right behind it. In "<<b>" the
            // first "<" is shown and the "<b>" still counts as a tag.
            pending += text[i++];
        }
    }
    flush();
    return runs;
}

}  // namespace tw
