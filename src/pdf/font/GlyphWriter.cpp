#include "pdf/font/GlyphWriter.h"

#include <algorithm>
#include <cmath>

#include "pdf/PdfNumber.h"

namespace velmora::pdf {

namespace {

// The text as a PDF text string in UTF-16BE with its byte order mark.
std::string Utf16TextString(std::u32string_view text)
{
    std::string bytes = "\xFE\xFF";
    auto unit = [&bytes](unsigned u) {
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
    };
    for (char32_t c : text) {
        if (c < 0x10000) {
            unit(static_cast<unsigned>(c));
        } else {
            const unsigned v = static_cast<unsigned>(c) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        }
    }
    return bytes;
}

// A glyph set over, under or onto another rather than beside it on the baseline.
bool Mark(const ShapedGlyph& g)
{
    return g.advance == 0 || g.offsetY != 0;
}

// A letter that moves the pen but sits above or below the baseline, as the letters
// of a cursive script that step down a word do.
bool OffBaseline(const ShapedGlyph& g)
{
    return g.advance != 0 && g.offsetY != 0;
}

}  // namespace

GlyphWriter::GlyphWriter(LineFonts& fonts, double size, const FontResourceNamer& names)
    : fonts_(fonts), size_(size), names_(names)
{
}

void GlyphWriter::write(const ShapedLine& line)
{
    std::vector<double> lefts;  // each run's left edge, from the line's left
    double left = 0;
    for (const GlyphRun& run : line.runs) {
        lefts.push_back(left);
        for (const ShapedGlyph& g : run.glyphs)
            left += g.advance;
    }
    std::vector<size_t> order(line.runs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return line.runs[a].start < line.runs[b].start; });
    for (size_t i : order)
        writeRun(line.runs[i], lefts[i]);
    flush();
    if (rise_ != 0)
        out_ += "0 Ts\n";
}

// Splits a run, in the order it is written, into the shortest stretches whose glyphs
// stand for a whole stretch of characters: a glyph whose characters a later glyph
// also draws (a split vowel sign) keeps the stretch open.
void GlyphWriter::writeRun(const GlyphRun& run, double left)
{
    if (run.face != face_) {
        flush();
        face_ = run.face;
        out_.append("/").append(names_(fonts_.object(face_))).append(" ").append(FormatNumber(size_)).append(" Tf\n");
    }
    PdfFont& font = fonts_.font(face_);

    std::vector<Placed> placed;
    double pen = left;
    for (const ShapedGlyph& g : run.glyphs) {
        placed.push_back({&g, pen});
        pen += g.advance;
    }
    if (run.rightToLeft)
        std::reverse(placed.begin(), placed.end());

    // A reader takes a glyph set off the line of the one before for a new word, so a
    // run whose letters step off the baseline (a cursive script that slopes down each
    // word) goes whole into one span, blanks and all.
    if (std::any_of(run.glyphs.begin(), run.glyphs.end(), OffBaseline)) {
        writeGroup(font, placed, run.text, run.rightToLeft);
        return;
    }

    // Each cluster value's characters run up to the next higher value, or the run's end.
    std::vector<unsigned> starts;
    for (const ShapedGlyph& g : run.glyphs)
        starts.push_back(g.cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const size_t runEnd = run.start + run.text.size();
    auto endOf = [&](unsigned cluster) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), cluster);
        return next == starts.end() ? runEnd : static_cast<size_t>(*next);
    };
    std::vector<unsigned> laterLowest(placed.size() + 1, ~0u);
    for (size_t k = placed.size(); k-- > 0;)
        laterLowest[k] = std::min(laterLowest[k + 1], placed[k].glyph->cluster);

    std::vector<Placed> group;
    std::vector<unsigned> values;  // the cluster values in the group
    size_t low = 0, high = 0;
    for (size_t k = 0; k < placed.size(); ++k) {
        const unsigned cluster = placed[k].glyph->cluster;
        if (group.empty()) {
            low = cluster;
            high = endOf(cluster);
        }
        group.push_back(placed[k]);
        if (std::find(values.begin(), values.end(), cluster) == values.end())
            values.push_back(cluster);
        low = std::min(low, static_cast<size_t>(cluster));
        high = std::max(high, endOf(cluster));
        size_t covered = 0;
        for (unsigned v : values)
            covered += endOf(v) - v;
        // A mark stays with its base, so a reader's span covers both; so does a
        // consonant drawn under or over the one before it (the second of a conjunct).
        bool staysWith = false;
        if (k + 1 < placed.size()) {
            const ShapedGlyph& next = *placed[k + 1].glyph;
            staysWith = Mark(next) && (Joins(run.text[next.cluster - run.start]) || next.offsetY != 0);
        }
        if (covered == high - low && laterLowest[k + 1] >= high && !staysWith) {
            writeGroup(font, group, run.text.substr(low - run.start, high - low), run.rightToLeft);
            group.clear();
            values.clear();
        }
    }
    if (!group.empty())
        writeGroup(font, group, run.text.substr(low - run.start, high - low), run.rightToLeft);
}

// A stretch whose glyphs give back other text than its characters in logical order
// goes into a span whose /ActualText gives them. Marks set over, under or onto a base
// (raised, lowered or without advance) lie off the line's baseline for a reader that
// places text by its glyphs' boxes, so where a stretch has both, its bases give the
// stretch's text in one span and its marks go after them into an empty span: readers
// that take spans read the text once, readers that do not read the marks' own text
// after their bases. Every glyph is still drawn where the shaper put it.
void GlyphWriter::writeGroup(PdfFont& font, const std::vector<Placed>& group, const std::u32string& text,
                             bool rightToLeft)
{
    // Readers that take a span lay its characters out from left to right over the
    // glyphs' box, then read right-to-left text from the right: there the span holds
    // them in that order. Readers that take the fonts' maps read the codes in the
    // order written, which is logical.
    const std::u32string spanText = rightToLeft ? std::u32string(text.rbegin(), text.rend()) : text;
    std::vector<EncodedText> encoded;
    std::u32string given;
    bool mapped = true, bases = false, marks = false, offBaseline = false;
    for (const Placed& p : group) {
        encoded.push_back(font.encode(*p.glyph));
        given += p.glyph->text;
        mapped = mapped && encoded.back().mapped;
        (Mark(*p.glyph) ? marks : bases) = true;
        offBaseline = offBaseline || OffBaseline(*p.glyph);
    }
    // Letters off the baseline go into one span over the stretch in the order written
    // (below), so the codes keep their logical order for readers that take the fonts' maps.
    if (bases && marks && !offBaseline) {
        for (const bool markPass : {false, true}) {
            flush();
            out_ += "/Span <</ActualText " + HexString(Utf16TextString(markPass ? U"" : spanText)) + ">> BDC\n";
            for (size_t i = 0; i < group.size(); ++i)
                if (Mark(*group[i].glyph) == markPass)
                    writeGlyph(*group[i].glyph, group[i].x, encoded[i]);
            flush();
            out_ += "EMC\n";
        }
        return;
    }
    // .notdef draws a character no font has and gives it back through a code of its own
    // where the font has one free; it never gets a span.
    const bool notdef = std::all_of(group.begin(), group.end(), [](const Placed& p) { return p.glyph->glyph == 0; });
    const bool span = offBaseline || (!notdef && (!mapped || given != text || (rightToLeft && text.size() > 1)));
    if (span) {
        flush();
        out_ += "/Span <</ActualText " + HexString(Utf16TextString(spanText)) + ">> BDC\n";
    }
    for (size_t i = 0; i < group.size(); ++i)
        writeGlyph(*group[i].glyph, group[i].x, encoded[i]);
    if (span) {
        flush();
        out_ += "EMC\n";
    }
}

void GlyphWriter::writeGlyph(const ShapedGlyph& g, double x, const EncodedText& encoded)
{
    if (encoded.codes.empty())
        return;  // a glyph of a simple font's cluster whose codes went with another
    if (g.offsetY != rise_) {
        flush();
        rise_ = g.offsetY;
        out_ += FormatNumber(rise_ * size_ / 1000) + " Ts\n";
    }
    const double target = x + g.offsetX;
    const double displacement = readerX_ - target;  // TJ numbers move to the left
    if (std::abs(displacement) >= 0.05) {
        closeString();
        addItem(FormatNumber(displacement));
    }
    codes_ += encoded.codes;
    readerX_ = target + encoded.width;
}

void GlyphWriter::addItem(const std::string& item)
{
    if (!array_.empty())
        array_ += ' ';
    array_ += item;
}

void GlyphWriter::closeString()
{
    if (!codes_.empty())
        addItem(HexString(codes_));
    codes_.clear();
}

void GlyphWriter::flush()
{
    closeString();
    if (!array_.empty())
        out_ += "[" + array_ + "] TJ\n";
    array_.clear();
}

}  // namespace velmora::pdf
