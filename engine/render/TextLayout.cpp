/*
 * Places styled text in a box in three steps. Tokenize cuts the runs into words, spaces and line
 * ends; Break fills lines with them at a given pixel size, asking the TextMeasure for widths;
 * LayoutText then aligns the lines and gives each piece its position. Best fit repeats only the
 * middle step at different sizes, as the tokens don't depend on the size. Widths and heights are
 * in pixels, while the font sizes asked for are in UI units until Pixels converts them.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// Characters in these ranges become tokens of their own, so a line may break on either side of
// them without a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The code point at s[i] and its length in bytes (malformed bytes count as one).
char32_t Next(std::string_view s, size_t i, size_t& len) {
    auto b = static_cast<unsigned char>(s[i]);
    len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as single bytes, so the loop below can't
    // read past it.
    if (i + len > s.size()) len = 1;
    if (len == 1) return b;
    // Keeps the payload bits of the first byte, then each further byte adds six. E4 B8 AD gives 4,
    // then 0x138, then 0x4E2D.
    char32_t c = b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return c;
}

enum class TokenKind { Word, Space, Newline };

// The text is a view into the run's own string, so the runs must outlive the tokens and stay
// unchanged.
struct Token {
    size_t run;
    std::string_view text;
    TokenKind kind;
};

// Words (runs of letters), single spaces, single CJK characters and line ends.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        size_t i = 0, word = std::string_view::npos;
        auto endWord = [&](size_t at) {
            if (word != std::string_view::npos) out.push_back({r, s.substr(word, at - word), TokenKind::Word});
            word = std::string_view::npos;
        };
        while (i < s.size()) {
            size_t len = 1;
            char32_t c = Next(s, i, len);
            if (c == '\n') {
                endWord(i);
                out.push_back({r, s.substr(i, 1), TokenKind::Newline});
            } else if (c == ' ' || c == '\t' || c == '\r') {
                endWord(i);
                // A carriage return ends a word but makes no token, so "\r\n" counts as one line
                // end.
                if (c != '\r') out.push_back({r, s.substr(i, 1), TokenKind::Space});
            } else if (IsCjk(c)) {
                endWord(i);
                out.push_back({r, s.substr(i, len), TokenKind::Word});
            } else if (word == std::string_view::npos) {
                word = i;
            }
            i += len;
        }
        // A word ends with its run, so a change of style inside a word is also a place where a
        // line may wrap.
        endWord(s.size());
    }
    return out;
}

struct Line {
    std::vector<LaidPiece> pieces;
    float width = 0;        // without trailing spaces
    float fullWidth = 0;    // with them
    float height = 0, ascent = 0;
    bool wrapped = false;  // begun by wrapping rather than by a line end
};

struct Lines {
    std::vector<Line> lines;
    float width = 0, height = 0;
};

// Converts UI units to whole pixels, so 14 units at scale 1.5 give 21. The result is at least 1,
// however small the scale.
int Pixels(int units, float scale) {
    return std::clamp(static_cast<int>(std::lround(units * scale)), 1, kMaxFontPixels);
}

Lines Break(const std::vector<TextRun>& runs, const std::vector<Token>& tokens, const TextBox& box, int baseSize,
            TextMeasure& m) {
    bool baseBold = box.fontStyle == FontStyle::Bold || box.fontStyle == FontStyle::BoldAndItalic;
    bool baseItalic = box.fontStyle == FontStyle::Italic || box.fontStyle == FontStyle::BoldAndItalic;
    bool wrap = box.horizontalOverflow == HorizontalWrapMode::Wrap;
    float spacing = box.lineSpacing > 0 ? box.lineSpacing : 1;
    Lines out;
    // There is at least one line from the start, so back() is valid below and an empty text still
    // has a line's height.
    out.lines.emplace_back();
    auto newLine = [&] { out.lines.emplace_back(); };
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Newline) {
            newLine();
            continue;
        }
        const TextRun& run = runs[t.run];
        int size = run.size > 0 ? Pixels(run.size, box.scale) : baseSize;
        bool bold = baseBold || run.bold, italic = baseItalic || run.italic;
        float w = m.Width(t.text, size, bold, italic);
        Line* line = &out.lines.back();
        // Only words wrap; spaces may run past the edge. In a box of 100, a word of 30 after 80
        // moves down. A word wider than the box stays whole on its own line, since an empty line
        // never wraps.
        if (wrap && t.kind == TokenKind::Word && !line->pieces.empty() && line->fullWidth + w > box.width + 0.01f) {
            newLine();
            // Adding a line may move the vector's storage, so the pointer is fetched again.
            line = &out.lines.back();
            line->wrapped = true;
        }
        if (t.kind == TokenKind::Space && line->wrapped && line->pieces.empty()) continue;
        line->height = std::max(line->height, m.LineHeight(size) * spacing);
        line->ascent = std::max(line->ascent, m.Ascent(size));
        LaidPiece* last = line->pieces.empty() ? nullptr : &line->pieces.back();
        if (last && last->run == t.run && last->size == size) {
            last->text.append(t.text);
            // The joined text is measured afresh rather than summed, since kerning can make it
            // differ from the widths of its parts.
            last->width = m.Width(last->text, size, bold, italic);
            line->fullWidth = last->x + last->width;
        } else {
            line->pieces.push_back({t.run, std::string(t.text), line->fullWidth, 0, w, size, bold, italic});
            line->fullWidth += w;
        }
        // Only a word moves the visible width on, so trailing spaces don't push centred or
        // right-aligned text aside.
        if (t.kind == TokenKind::Word) line->width = line->fullWidth;
    }
    for (Line& l : out.lines) {
        // A line without pieces, such as the one between two line ends, takes the base font's
        // height.
        if (l.height <= 0) l.height = m.LineHeight(baseSize) * spacing, l.ascent = m.Ascent(baseSize);
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return out;
}

bool Fits(const Lines& l, const TextBox& box) {
    return l.height <= box.height + 0.5f && l.width <= box.width + 0.5f;
}

}  // namespace

LaidText LayoutText(const std::vector<TextRun>& runs, const TextBox& box, TextMeasure& measure) {
    std::vector<Token> tokens = Tokenize(runs);
    int units = box.fontSize;
    Lines lines;
    // Bounds given the wrong way round still work: the lower one is used for both. A run with a
    // size of its own isn't shrunk, as only the base size varies.
    if (box.bestFit) {
        // The largest size that fits, found by halving; the smallest when none does.
        int lo = std::max(1, std::min(box.bestFitMinSize, box.bestFitMaxSize));
        int hi = std::max(lo, box.bestFitMaxSize);
        units = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            // For 10..40 the first try is 25; if it fits, 33 is next, otherwise 17. This relies on
            // text that fits at one size also fitting at smaller ones.
            if (Fits(Break(runs, tokens, box, Pixels(mid, box.scale), measure), box)) {
                units = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    lines = Break(runs, tokens, box, Pixels(units, box.scale), measure);

    LaidText out;
    out.fontSize = units;
    // Relies on the alignments being numbered row by row, three to a row: 5 is column 2, row 1, so
    // right and middle.
    int col = static_cast<int>(box.alignment) % 3, row = static_cast<int>(box.alignment) / 3;
    bool truncate = box.verticalOverflow == VerticalWrapMode::Truncate;
    // Lines that fit when truncating; the block is aligned as the lines kept.
    float kept = 0;
    size_t count = 0;
    for (const Line& l : lines.lines) {
        // The same half pixel of slack as in Fits, so a height accepted by best fit doesn't lose
        // its last line here.
        if (truncate && kept + l.height > box.height + 0.5f) break;
        kept += l.height;
        ++count;
    }
    // A block of 60 in a box of 100 starts at 20 when centred. One taller than the box gets a
    // negative start and spills over both ends equally.
    float y = row == 0 ? 0 : row == 1 ? (box.height - kept) / 2 : box.height - kept;
    for (size_t i = 0; i < count; ++i) {
        const Line& l = lines.lines[i];
        float x = col == 0 ? 0 : col == 1 ? (box.width - l.width) / 2 : box.width - l.width;
        for (const LaidPiece& p : l.pieces) {
            LaidPiece placed = p;
            placed.x += x;
            // Puts all pieces of a line on one baseline: where the line's ascent is 30, a piece
            // with an ascent of 12 moves down by 18.
            placed.y = y + (l.ascent - measure.Ascent(p.size));
            out.pieces.push_back(std::move(placed));
        }
        y += l.height;
    }
    out.lines = static_cast<int>(count);
    return out;
}

}  // namespace tw
