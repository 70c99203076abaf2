/*
 * Turns font names into PDF fonts and keeps the fonts of one document. MakeFont picks an installed
 * face for a name. DocumentFonts stores each font in a slot with an indirect dictionary reserved
 * at once, and hands out handles that point at a slot and carry the style used for fallback
 * searches. lineFonts gives each line a LineFonts that asks for fallback slots per character.
 * finish() fills every slot's dictionary at the end.
 */
#include "pdf/font/DocumentFonts.h"

#include <algorithm>

#include "pdf/font/EmbeddedFont.h"
#include "pdf/font/FontCatalog.h"
#include "pdf/font/FontError.h"
#include "pdf/font/SimpleFont.h"
#include "pdf/font/StandardFonts.h"

namespace velmora::pdf {

namespace {

std::unique_ptr<PdfFont> MakeStandardFont(const StandardFont& standard, bool embed, bool subset)
{
    const std::string family(standard.metricFamily);
    const auto file = standard.symbolic ? FindAnyFace(family, standard.bold, standard.italic)
                                        : FindTrueTypeFace(family, standard.bold, standard.italic);
    if (file) {
        auto face = std::make_unique<FontFace>(*file);
        if (embed && !standard.symbolic)
            return std::make_unique<EmbeddedFont>(std::move(face), subset);
        return std::make_unique<SimpleFont>(standard, std::move(face));
    }
    // Without the face of its widths, the font is drawn in the nearest installed face of
    // its kind, embedded under that face's own name: a reader's own Helvetica drawn at
    // another face's widths would not look like either. The two symbol fonts have their
    // own encodings, which no other face has.
    const auto nearest = standard.symbolic ? std::nullopt
                                           : FindNearestFace({family, std::string(standard.genericFamily)},
                                                             standard.bold, standard.italic);
    if (!nearest)
        throw PdfLibError(kFontNotFound, "Font '" + std::string(standard.name) + "' needs the installed font '" +
                                             family + "' for its metrics, which is not installed.");
    // The nearest face is always embedded: whole only when embedding without subset was asked,
    // otherwise as a subset, including when no embedding was asked.
    return std::make_unique<EmbeddedFont>(std::make_unique<FontFace>(*nearest), subset || !embed);
}

}  // namespace

std::unique_ptr<PdfFont> MakeFont(std::string_view name, bool embed, bool subset)
{
    if (const StandardFont* standard = FindStandardFont(name))
        return MakeStandardFont(*standard, embed, subset);
    const FontRequest request = ParseFontName(name);
    const auto file = request.family.empty() ? std::nullopt
                                             : FindTrueTypeFace(request.family, request.bold, request.italic);
    if (!file)
        throw PdfLibError(kFontNotFound, "Font '" + std::string(name) + "' is not installed.");
    auto face = std::make_unique<FontFace>(*file);
    if (embed)
        return std::make_unique<EmbeddedFont>(std::move(face), subset);
    return std::make_unique<SimpleFont>(std::move(face));
}

namespace {

// The family and style fallback fonts are looked for in.
FontRequest StyleOf(std::string_view name)
{
    if (const StandardFont* standard = FindStandardFont(name))
        return {std::string(standard->metricFamily), standard->bold, standard->italic};
    return ParseFontName(name);
}

bool DrawableControl(char32_t c)
{
    // Such code points count as present in every face, so a tab alone does not send a line to the
    // companion subset.
    return c < 0x20;  // tabs and the like draw nothing in any font
}

}  // namespace

DocumentFonts::DocumentFonts(QPDF& pdf) : pdf_(pdf) {}

int DocumentFonts::addSlot(std::unique_ptr<PdfFont> font)
{
    // The dictionary is reserved now so pages can reference it before finish() writes the font;
    // the slot's number is its position, from 0.
    slots_.push_back({std::move(font), pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary())});
    return static_cast<int>(slots_.size()) - 1;
}

int DocumentFonts::load(std::string_view name, bool embed, bool subset)
{
    // A repeated name returns the first handle; the embed and subset flags of this call are
    // ignored.
    if (auto known = byName_.find(name); known != byName_.end())
        return known->second;
    auto font = MakeFont(name, embed, subset);
    Handle entry;
    auto* embedded = dynamic_cast<EmbeddedFont*>(font.get());
    // A subset font is registered under its file, so companion and fallback requests for that file
    // reuse this slot. The file is read before the font is moved away.
    if (embedded && embedded->subset()) {
        const FontFile file = font->face().file();
        entry.slot = addSlot(std::move(font));
        subsetsByFile_.emplace(std::make_pair(file.path, file.index), entry.slot);
    } else {
        entry.slot = addSlot(std::move(font));
    }
    // A standard name gives its metric family as the style, so fallbacks are searched near the
    // face whose widths it uses.
    entry.style = StyleOf(name);
    handles_.push_back(std::move(entry));
    const int handle = static_cast<int>(handles_.size()) - 1;
    byName_.emplace(std::string(name), handle);
    return handle;
}

const DocumentFonts::Handle& DocumentFonts::handle(int handle) const
{
    // Guards font() and object(), which reach slots only through this check.
    if (handle < 0 || handle >= static_cast<int>(handles_.size()))
        throw PdfLibError(kTextOptionInvalid, "Font handle " + std::to_string(handle) + " is not a loaded font.");
    return handles_[static_cast<size_t>(handle)];
}

PdfFont& DocumentFonts::font(int h)
{
    return *slots_[static_cast<size_t>(handle(h).slot)].font;
}

QPDFObjectHandle DocumentFonts::object(int h)
{
    return slots_[static_cast<size_t>(handle(h).slot)].object;
}

int DocumentFonts::embeddedSubset(const FontFile& file)
{
    // The key holds the face index too, so two faces of one collection file get separate subsets.
    const auto key = std::make_pair(file.path, file.index);
    if (auto known = subsetsByFile_.find(key); known != subsetsByFile_.end())
        return known->second;
    const int slot = addSlot(std::make_unique<EmbeddedFont>(std::make_unique<FontFace>(file), true));
    subsetsByFile_.emplace(key, slot);
    return slot;
}

int DocumentFonts::companionOf(int h)
{
    Handle& entry = handles_[static_cast<size_t>(h)];
    // The companion is made on first need and kept for the handle. It is a subset of the same file
    // as the handle's own font.
    if (entry.companion < 0)
        entry.companion = embeddedSubset(slots_[static_cast<size_t>(entry.slot)].font->face().file());
    return entry.companion;
}

int DocumentFonts::fallbackSlot(int h, char32_t codePoint)
{
    const FontRequest& style = handles_[static_cast<size_t>(h)].style;
    const auto choice = std::make_tuple(style.family, style.bold, style.italic, codePoint);
    // Each style and code point is decided once per document, a miss included as -1, so later
    // lines do not search again.
    if (auto known = fallbackChoices_.find(choice); known != fallbackChoices_.end())
        return known->second;
    auto& list = fallbackLists_[std::make_tuple(style.family, style.bold, style.italic)];
    // One sorted face list per family and style, shared by all handles with that style.
    if (!list)
        list = std::make_unique<FallbackFaces>(style);
    int slot = -1;
    if (const auto file = list->find(codePoint)) {
        try {
            slot = embeddedSubset(*file);
        } catch (const PdfLibError&) {
            slot = -1;  // a face that cannot be embedded: the character counts as missing
        }
    }
    fallbackChoices_.emplace(choice, slot);
    return slot;
}

LineFonts DocumentFonts::lineFonts(int h, std::u32string_view text)
{
    const Handle& entry = handle(h);
    auto* simple = dynamic_cast<SimpleFont*>(slots_[static_cast<size_t>(entry.slot)].font.get());
    // Only a non-symbolic simple font can switch to its companion; embedded fonts and symbolic
    // simple fonts always draw in their own slot.
    if (simple && !simple->symbolic()) {
        // A reader draws a simple font by character code with the font it finds under
        // the name: text the encoding or the face lacks goes into an embedded subset.
        FontFace& face = simple->face();
        const bool fits = simple->canEncode(text) && std::all_of(text.begin(), text.end(), [&](char32_t c) {
                              return DrawableControl(c) || face.hasCharacter(c);
                          });
        // One character outside the encoding or the face moves the whole line, so index 0 stays
        // one font for the line.
        if (!fits)
            return LineFonts(*this, h, companionOf(h));
    }
    return LineFonts(*this, h, entry.slot);
}

void DocumentFonts::finish()
{
    // Later calls do nothing, so fonts are written once.
    if (finished_)
        return;
    finished_ = true;
    // This also writes fallback and companion subsets that lines added after load().
    for (auto& slot : slots_)
        slot.font->write(pdf_, slot.object);
}

LineFonts::LineFonts(DocumentFonts& fonts, int handle, int ownSlot) : fonts_(fonts), handle_(handle)
{
    slots_.push_back(ownSlot);
}

int LineFonts::fallbackFor(char32_t codePoint)
{
    // Returns -1 when no installed face can draw the character. Otherwise it returns the slot's
    // index in this line, reusing an index already chosen: with the own font in slot 3, a first
    // fallback in slot 7 becomes index 1, and a later character that also falls back to slot 7
    // gets 1 again.
    const int slot = fonts_.fallbackSlot(handle_, codePoint);
    if (slot < 0)
        return -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i] == slot)
            return static_cast<int>(i);
    slots_.push_back(slot);
    return static_cast<int>(slots_.size()) - 1;
}

FontFace& LineFonts::face(int index)
{
    return font(index).face();
}

PdfFont& LineFonts::font(int index)
{
    // at() throws std::out_of_range for an index the line never handed out.
    return *fonts_.slots_[static_cast<size_t>(slots_.at(static_cast<size_t>(index)))].font;
}

QPDFObjectHandle LineFonts::object(int index)
{
    return fonts_.slots_[static_cast<size_t>(slots_.at(static_cast<size_t>(index)))].object;
}

}  // namespace velmora::pdf
