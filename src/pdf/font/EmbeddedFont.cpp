#include "pdf/font/EmbeddedFont.h"

#include <algorithm>
#include <cmath>
#include <hb.h>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include "pdf/font/FontDescriptor.h"
#include "pdf/font/FontError.h"
#include "pdf/font/FontSubsetter.h"
#include "pdf/font/ToUnicodeCMap.h"

namespace velmora::pdf {

namespace {

std::shared_ptr<Buffer> DeflatedBuffer(const std::string& data)
{
    Pl_Buffer out("deflated");
    Pl_Flate flate("deflate", &out, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    flate.finish();
    return out.getBufferSharedPointer();
}

QPDFObjectHandle FlateStream(QPDF& pdf, const std::string& data)
{
    auto stream = QPDFObjectHandle::newStream(&pdf);
    stream.replaceStreamData(DeflatedBuffer(data), QPDFObjectHandle::newName("/FlateDecode"),
                             QPDFObjectHandle::newNull());
    return stream;
}

QPDFObjectHandle Name(const std::string& name)
{
    return QPDFObjectHandle::newName("/" + name);
}

// The text a glyph's code gives back through the ToUnicode map. Some readers
// (Ghostscript) garble an entry of several characters, so a letter typed with its
// marks decomposed gives back the one character they compose to; the writer gives the
// text as typed by /ActualText, since the code's text then differs from it.
std::u32string MapText(const std::u32string& text)
{
    if (text.size() < 2)
        return text;
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_codepoint_t composed = text[0];
    for (size_t i = 1; i < text.size(); ++i)
        if (!hb_unicode_compose(unicode, composed, text[i], &composed))
            return text;
    return std::u32string(1, static_cast<char32_t>(composed));
}

}  // namespace

EmbeddedFont::EmbeddedFont(std::unique_ptr<FontFace> face, bool subset)
    : face_(std::move(face)), subset_(subset)
{
    if (!face_->hasTrueTypeOutlines())
        throw PdfLibError(kFontUnreadable,
                          "Font '" + face_->file().path + "' has no TrueType outlines and cannot be embedded.");
}

EncodedText EmbeddedFont::encode(const ShapedGlyph& glyph)
{
    const std::u32string text = MapText(glyph.text);
    auto [it, added] = cids_.emplace(std::make_pair(glyph.glyph, text), glyph.glyph);
    // .notdef, the box drawn for a character no font has, gives that character back
    // through a CID of its own: CID 0 has no text, and readers turn it into a NUL.
    const bool box = glyph.glyph == 0 && !text.empty();
    if (added && (box || cidText_.count(glyph.glyph) != 0)) {
        if (nextCid_ == 0)
            nextCid_ = std::max(face_->glyphCount(), 1u);
        if (nextCid_ <= 0xFFFF) {
            it->second = nextCid_++;
            extraCids_.emplace(it->second, glyph.glyph);
        }
    }
    const unsigned cid = it->second;
    if (added)
        cidText_.try_emplace(cid, cid == 0 ? std::u32string() : text);
    glyphs_.insert(glyph.glyph);
    if (glyph.glyph != 0)
        characters_.insert(glyph.text.begin(), glyph.text.end());

    EncodedText encoded;
    encoded.codes += static_cast<char>(cid >> 8);
    encoded.codes += static_cast<char>(cid & 0xFF);
    encoded.width = std::round(face_->advance(glyph.glyph));  // measured as written in /W
    encoded.mapped = !text.empty() && cid != 0 && cidText_.at(cid) == glyph.text;
    return encoded;
}

std::string EmbeddedFont::subsetTag() const
{
    // FNV-1a over the glyph ids: the same glyphs of the same font give the same tag.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (char c : face_->postScriptName())
        mix(static_cast<unsigned char>(c));
    for (unsigned glyph : glyphs_)
        mix(glyph);
    std::string tag;
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag += static_cast<char>('A' + hash % 26);
    return tag;
}

unsigned EmbeddedFont::glyphOf(unsigned cid) const
{
    const auto extra = extraCids_.find(cid);
    return extra == extraCids_.end() ? cid : extra->second;
}

QPDFObjectHandle EmbeddedFont::widthArray() const
{
    // Runs of consecutive CIDs share one entry: first [w1 w2 ...].
    auto widths = QPDFObjectHandle::newArray();
    QPDFObjectHandle run;
    unsigned previous = 0;
    for (const auto& [cid, text] : cidText_) {
        const auto width = QPDFObjectHandle::newInteger(std::lround(face_->advance(glyphOf(cid))));
        if (run.isInitialized() && cid == previous + 1) {
            run.appendItem(width);
        } else {
            if (run.isInitialized())
                widths.appendItem(run);
            widths.appendItem(QPDFObjectHandle::newInteger(cid));
            run = QPDFObjectHandle::newArray();
            run.appendItem(width);
        }
        previous = cid;
    }
    if (run.isInitialized())
        widths.appendItem(run);
    return widths;
}

QPDFObjectHandle EmbeddedFont::cidToGidMap(QPDF& pdf) const
{
    if (extraCids_.empty())
        return Name("Identity");
    // Two bytes of glyph id for every CID up to the last: the glyph ids map to
    // themselves, the CIDs past them to their glyphs.
    const unsigned last = extraCids_.rbegin()->first;
    std::string map;
    map.reserve(2 * (last + 1));
    for (unsigned cid = 0; cid <= last; ++cid) {
        const unsigned glyph = glyphOf(cid);
        map += static_cast<char>(glyph >> 8);
        map += static_cast<char>(glyph & 0xFF);
    }
    return FlateStream(pdf, map);
}

void EmbeddedFont::write(QPDF& pdf, QPDFObjectHandle font)
{
    const std::string program = subset_ ? SubsetTrueType(*face_, glyphs_, characters_) : WholeTrueType(*face_);
    const std::string name = subset_ ? subsetTag() + "+" + face_->postScriptName() : face_->postScriptName();

    auto fontFile = FlateStream(pdf, program);
    fontFile.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(program.size())));
    auto descriptor = MakeFontDescriptor(*face_, name, kFlagSymbolic);
    descriptor.replaceKey("/FontFile2", fontFile);

    auto systemInfo = QPDFObjectHandle::newDictionary();
    systemInfo.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
    systemInfo.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
    systemInfo.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));

    auto cidFont = QPDFObjectHandle::newDictionary();
    cidFont.replaceKey("/Type", Name("Font"));
    cidFont.replaceKey("/Subtype", Name("CIDFontType2"));
    cidFont.replaceKey("/BaseFont", Name(name));
    cidFont.replaceKey("/CIDSystemInfo", systemInfo);
    cidFont.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
    cidFont.replaceKey("/DW", QPDFObjectHandle::newInteger(std::lround(face_->advance(0))));
    cidFont.replaceKey("/W", widthArray());
    cidFont.replaceKey("/CIDToGIDMap", cidToGidMap(pdf));

    auto descendants = QPDFObjectHandle::newArray();
    descendants.appendItem(pdf.makeIndirectObject(cidFont));
    font.replaceKey("/Type", Name("Font"));
    font.replaceKey("/Subtype", Name("Type0"));
    font.replaceKey("/BaseFont", Name(name));
    font.replaceKey("/Encoding", Name("Identity-H"));
    font.replaceKey("/DescendantFonts", descendants);
    // CID 0 (.notdef standing for no text) gives back nothing; it keeps its width entry
    // above.
    auto texts = cidText_;
    texts.erase(0);
    font.replaceKey("/ToUnicode", FlateStream(pdf, MakeToUnicodeCMap(texts)));
}

}  // namespace velmora::pdf
