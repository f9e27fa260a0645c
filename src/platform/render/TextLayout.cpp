/*
 * Turns text into positioned glyphs in two passes. The first decodes the UTF-8 and fills lines
 * with glyph offsets measured from each line's start, breaking where needed. The second knows the
 * number of lines and their widths, so it can shift the lines and the block to the anchor and emit
 * the final glyphs. The numeric value of the anchor drives both the name table and the row and
 * column arithmetic.
 */
#include "platform/render/TextLayout.h"

#include "platform/render/Utf8.h"

#include <array>

namespace fl {
namespace {
// Indexed by the value of TextAnchor, so both must keep the same order: index 5 is MiddleRight.
constexpr std::array<const char*, 9> kAnchorNames = {"UpperLeft", "UpperCenter", "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft", "LowerCenter", "LowerRight"};
}

bool textAnchorFromName(std::string_view name, TextAnchor& out) {
    for (std::size_t i = 0; i < kAnchorNames.size(); ++i)
        if (name == kAnchorNames[i]) { out = static_cast<TextAnchor>(i); return true; }
    return false;
}

const char* textAnchorName(TextAnchor a) { return kAnchorNames[static_cast<std::size_t>(a)]; }

bool FieldCodec<TextAnchor>::read(const Json& j, TextAnchor& v, LoadContext&, std::string& e) {
    if (j.is_string() && textAnchorFromName(j.get<std::string>(), v)) return true;
    e = "expected an alignment: UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, "
        "LowerLeft, LowerCenter or LowerRight";
    return false;
}

TextLayoutResult layoutText(const Font& font, std::string_view utf8, const Vec4& box, const TextStyle& style) {
    TextLayoutResult r;
    const float px = style.pixelSize > 0 ? style.pixelSize : 1.0f;
    r.lineHeight = font.lineHeight(px) * style.lineSpacing;
    const std::vector<char32_t> text = decodeUtf8(utf8);
    // Zero turns wrapping off, which is also what a box without a positive width gets.
    const float maxWidth = style.wrap && box.z > 0 ? box.z : 0.0f;

    // First pass: glyphs with x along their line, lines broken as needed.
    struct Item { char32_t cp; float x; float adv; };
    // Starts with one line, so empty text still yields an empty line and a block one line high.
    std::vector<std::vector<Item>> lines(1);
    float x = 0;
    std::size_t lastSpace = std::string::npos; // index in the current line
    char32_t prev = 0;
    for (char32_t cp : text) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            lines.emplace_back();
            x = 0;
            prev = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float kern = prev ? font.kerning(prev, cp, px) : 0.0f;
        const float adv = font.advance(cp, px);
        auto& line = lines.back();
        // A space does not trigger a break, and a glyph wider than the box is still placed when
        // its line is empty. With width 50, advances of 10 and no kerning, "ab cdef" overflows at
        // 'e': "cd" moves down to offsets 0 and 10, 'e' lands at 20, and the space is dropped from
        // the first line.
        if (maxWidth > 0 && cp != U' ' && x + kern + adv > maxWidth && !line.empty()) {
            std::vector<Item> carry;
            if (lastSpace != std::string::npos) {
                // Move the word after the last space to a new line.
                carry.assign(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
                line.resize(lastSpace);
            }
            lines.emplace_back();
            float cx = 0;
            for (auto& it : carry) {
                it.x = cx;
                cx += it.adv;
                lines.back().push_back(it);
            }
            x = cx;
            // The old index pointed into the line just closed.
            lastSpace = std::string::npos;
            lines.back().push_back({cp, x, adv});
            x += adv;
            prev = cp;
            continue;
        }
        x += kern;
        if (cp == U' ') lastSpace = line.size();
        line.push_back({cp, x, adv});
        x += adv;
        prev = cp;
    }

    // Second pass: alignment.
    const int col = static_cast<int>(style.anchor) % 3;
    // MiddleRight is 5, giving column 2 and row 1.
    const int row = static_cast<int>(style.anchor) / 3;
    const float total = r.lineHeight * static_cast<float>(lines.size());
    float top = box.y;
    if (row == 1) top = box.y + (box.w - total) * 0.5f;
    else if (row == 2) top = box.y + box.w - total;
    const float ascent = font.ascent(px);
    float widest = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        // Trailing spaces do not count for alignment.
        float width = 0;
        for (const auto& it : line)
            if (it.cp != U' ') width = it.x + it.adv;
        widest = std::max(widest, width);
        float left = box.x;
        if (col == 1) left = box.x + (box.z - width) * 0.5f;
        else if (col == 2) left = box.x + box.z - width;
        const float baseline = top + r.lineHeight * static_cast<float>(li) + ascent;
        // The first index is the glyph count before this line is appended, so lines cover
        // consecutive ranges.
        TextLine tl{r.glyphs.size(), line.size(), width};
        for (const auto& it : line)
            r.glyphs.push_back({it.cp, {left + it.x, baseline}, it.adv, static_cast<int>(li)});
        r.lines.push_back(tl);
    }
    r.size = {widest, total};
    return r;
}

} // namespace fl
