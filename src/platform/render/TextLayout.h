#pragma once
// Places the characters of a UTF-8 text in a box: lines broken at '\n' and,
// when wrapping, at spaces (a word wider than the box breaks between
// letters); each line aligned left, centre or right, the block aligned top,
// middle or bottom. Pixels, y down, origin at the box's top left.
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/render/Font.h"

#include <string_view>
#include <vector>

namespace fl {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// "UpperLeft" ... "LowerRight"; false for another name.
bool textAnchorFromName(std::string_view name, TextAnchor& out);
const char* textAnchorName(TextAnchor anchor);

struct TextStyle {
    float pixelSize = 14;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f; // times the font's line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    Vec2 pen{0, 0}; // baseline start of the glyph
    float advance = 0;
    int line = 0;
};

struct TextLine {
    std::size_t first = 0; // index into glyphs
    std::size_t count = 0;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float lineHeight = 0;
    Vec2 size{0, 0}; // of the laid-out block
};

// `box` is (x, y, width, height).
TextLayoutResult layoutText(const Font& font, std::string_view utf8, const Vec4& box, const TextStyle& style);

template <>
struct FieldCodec<TextAnchor> {
    static bool read(const Json& j, TextAnchor& v, LoadContext&, std::string& e);
    static Json write(const TextAnchor& v, WriteContext&) { return textAnchorName(v); }
};

} // namespace fl
