#include "pdf/font/TextShaper.h"

#include <algorithm>
#include <memory>

#include <fribidi.h>
#include <hb.h>

namespace velmora::pdf {

namespace {

struct BufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

// What splits a line into runs: a change of any of these.
struct CharacterClass {
    int level = 0;  // bidi embedding level; odd is right to left
    hb_script_t script = HB_SCRIPT_COMMON;
    int face = 0;
};

// A stretch of the line in one direction, script and face: [start, end) in logical order.
struct Item {
    size_t start = 0;
    size_t end = 0;
    CharacterClass cls;
};

}  // namespace

bool Joins(char32_t c)
{
    // Marks, joiners and variation selectors belong to the character before them.
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
    }
}

namespace {

std::vector<int> BidiLevels(std::u32string_view text)
{
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
    std::vector<int> result(text.size(), 0);
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return result;  // out of memory: left to right
    std::copy(levels.begin(), levels.end(), result.begin());
    return result;
}

// Scripts of Common and Inherited characters (blanks, digits, punctuation, marks)
// take the script of the text around them, so they are shaped with it.
std::vector<hb_script_t> Scripts(std::u32string_view text)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size());
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < text.size(); ++i) {
        hb_script_t s = hb_unicode_script(unicode, text[i]);
        if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN)
            s = last;
        else
            last = s;
        scripts[i] = s;
    }
    hb_script_t next = HB_SCRIPT_COMMON;
    for (size_t i = text.size(); i-- > 0;) {
        if (scripts[i] == HB_SCRIPT_INVALID)
            scripts[i] = next;
        else
            next = scripts[i];
    }
    return scripts;
}

std::vector<int> Faces(std::u32string_view text, FaceSource& faces, std::u32string& missing)
{
    std::vector<int> result(text.size(), 0);
    FontFace& own = faces.face(0);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (i > 0 && Joins(c)) {
            result[i] = result[i - 1];
            continue;
        }
        if (own.hasCharacter(c) || c < 0x20)
            continue;
        const int fallback = faces.fallbackFor(c);
        if (fallback >= 0)
            result[i] = fallback;
        else if (missing.find(c) == std::u32string::npos)
            missing += c;
    }
    return result;
}

std::vector<Item> Itemize(std::u32string_view text, const std::vector<int>& levels,
                          const std::vector<hb_script_t>& scripts, const std::vector<int>& faces)
{
    std::vector<Item> items;
    for (size_t i = 0; i < text.size(); ++i) {
        const CharacterClass cls{levels[i], scripts[i], faces[i]};
        if (!items.empty() && items.back().cls.level == cls.level && items.back().cls.script == cls.script &&
            items.back().cls.face == cls.face) {
            items.back().end = i + 1;
        } else {
            items.push_back({i, i + 1, cls});
        }
    }
    return items;
}

// Rule L2 of the bidi algorithm on whole runs: from the highest level down to the
// lowest odd level, every sequence of runs at that level or above is reversed.
void ReorderVisually(std::vector<GlyphRun>& runs, const std::vector<int>& levels)
{
    if (runs.empty())
        return;
    const int highest = *std::max_element(levels.begin(), levels.end());
    int lowestOdd = highest + 1;
    for (int level : levels)
        if (level % 2 == 1)
            lowestOdd = std::min(lowestOdd, level);
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            i = j;
        }
    }
    std::vector<GlyphRun> visual;
    visual.reserve(runs.size());
    for (size_t index : order)
        visual.push_back(std::move(runs[index]));
    runs = std::move(visual);
}

// The full canonical decomposition of a character (itself when it has none).
std::u32string Decomposed(char32_t c)
{
    hb_codepoint_t a = 0, b = 0;
    if (!hb_unicode_decompose(hb_unicode_funcs_get_default(), c, &a, &b))
        return std::u32string(1, c);
    std::u32string parts = Decomposed(a);
    if (b != 0)
        parts += Decomposed(b);
    return parts;
}

// Gives each glyph of a shaped run the characters it stands for (see ShapedGlyph::text).
// A cluster value's characters run up to the next higher value of the run, or its end.
void AssignCharacters(GlyphRun& run, std::u32string_view text, const Item& item, const hb_glyph_info_t* infos,
                      bool split)
{
    const size_t count = run.glyphs.size();
    std::vector<unsigned> starts;
    for (size_t i = 0; i < count; ++i)
        starts.push_back(infos[i].cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    ShapedGlyph* lastBase = nullptr;  // the glyph of the last value that starts with a base character
    for (size_t k = 0; k < starts.size(); ++k) {
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : item.end;
        const std::u32string_view characters = text.substr(starts[k], end - starts[k]);
        std::vector<ShapedGlyph*> glyphs;  // the glyphs of this value in logical order
        for (size_t n = 0; n < count; ++n) {
            const size_t i = run.rightToLeft ? count - 1 - n : n;
            if (infos[i].cluster == starts[k])
                glyphs.push_back(&run.glyphs[i]);
        }
        const std::u32string parts = characters.size() == 1 ? Decomposed(characters[0]) : std::u32string();
        if (split && glyphs.size() > 1 && parts.size() >= glyphs.size()) {
            // One part each; the last glyph takes the parts left over.
            for (size_t n = 0; n < glyphs.size(); ++n)
                glyphs[n]->text = n + 1 < glyphs.size() ? parts.substr(n, 1) : parts.substr(n);
        } else if (Joins(characters[0]) && lastBase &&
                   hb_unicode_combining_class(hb_unicode_funcs_get_default(), characters[0]) !=
                       HB_UNICODE_COMBINING_CLASS_VIRAMA) {
            // A mark inside a ligature (lam, fatha, alef): the letters after the mark
            // went into the ligature, which carries the value of the letter before it.
            // After a virama (coeng) they are the conjunct the virama's glyph draws.
            glyphs.front()->text.assign(1, characters[0]);
            for (char32_t c : characters.substr(1))
                (Joins(c) ? glyphs.front()->text : lastBase->text) += c;
        } else {
            glyphs.front()->text = std::u32string(characters);
        }
        if (!Joins(characters[0]))
            lastBase = glyphs.front();
    }
}

GlyphRun ShapeItem(std::u32string_view text, const Item& item, FontFace& face, const ShapingOptions& options)
{
    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    // The whole line is the context, so letters join across a change of run.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(item.start), static_cast<int>(item.end - item.start));
    const bool rtl = item.cls.level % 2 == 1;
    hb_buffer_set_direction(buffer.get(), rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer.get(), item.cls.script);
    // Cluster values per character, so each glyph can be traced to the characters it
    // came from even where the shaper reordered them.
    hb_buffer_set_cluster_level(buffer.get(), HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    static const hb_feature_t kNoLigatures[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(face.shapingFont(), buffer.get(), options.ligatures ? nullptr : kNoLigatures,
             options.ligatures ? 0 : static_cast<unsigned>(std::size(kNoLigatures)));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    const double scale = 1000.0 / face.unitsPerEm();

    GlyphRun run;
    run.face = item.cls.face;
    run.rightToLeft = rtl;
    run.start = item.start;
    run.text = std::u32string(text.substr(item.start, item.end - item.start));
    run.glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph& g = run.glyphs[i];
        g.glyph = infos[i].codepoint;
        g.cluster = infos[i].cluster;
        g.advance = positions[i].x_advance * scale;
        g.offsetX = positions[i].x_offset * scale;
        g.offsetY = positions[i].y_offset * scale;
    }
    AssignCharacters(run, text, item, infos, options.splitCharacters);
    return run;
}

}  // namespace

ShapedLine ShapeLine(std::u32string_view text, FaceSource& faces, const ShapingOptions& options)
{
    ShapedLine line;
    if (text.empty())
        return line;
    const std::vector<int> levels = BidiLevels(text);
    const std::vector<int> faceOf = Faces(text, faces, line.missing);
    const std::vector<Item> items = Itemize(text, levels, Scripts(text), faceOf);

    std::vector<int> runLevels;
    for (const Item& item : items) {
        line.runs.push_back(ShapeItem(text, item, faces.face(item.cls.face), options));
        runLevels.push_back(item.cls.level);
    }
    ReorderVisually(line.runs, runLevels);
    for (const GlyphRun& run : line.runs)
        for (const ShapedGlyph& g : run.glyphs)
            line.width += g.advance;
    return line;
}

}  // namespace velmora::pdf
