// The fonts of one PDF document: loads them by name, hands out small int handles,
// finds installed fonts for characters a loaded font lacks, and writes every font into
// the document when it is finished.
//
// Use: load() a font, draw text through lineFonts() (see TextLine.h), putting each
// font object the line uses into the page's /Resources /Font, and call finish() once
// after the last page, before the document is written.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/FontCatalog.h"
#include "pdf/font/PdfFont.h"
#include "pdf/font/TextShaper.h"

namespace velmora::pdf {

class DocumentFonts;

// The fonts one line of text is drawn in. Index 0 is the line's own font: the loaded
// font, or, when the loaded font is not embedded and the text needs characters its
// encoding or its face lacks, an embedded subset of the same face. Further indices are
// embedded subsets of installed fonts that have the characters the face lacks.
class LineFonts : public FaceSource {
public:
    int fallbackFor(char32_t codePoint) override;
    FontFace& face(int index) override;
    PdfFont& font(int index);
    QPDFObjectHandle object(int index);

private:
    friend class DocumentFonts;
    LineFonts(DocumentFonts& fonts, int handle, int ownSlot);

    DocumentFonts& fonts_;
    int handle_;
    std::vector<int> slots_;  // the document's font of each index
};

class DocumentFonts {
public:
    explicit DocumentFonts(QPDF& pdf);

    // Loads a font and returns its handle, from 0. The name is an installed font
    // family as the font lists show it, optionally with ",Bold", ",Italic" or
    // ",BoldItalic", or one of the 14 standard font names. `embed` and `subset` count
    // at the first load of a name only: a later load of the same name returns the
    // same handle and keeps the font as it was. A standard font to be embedded is
    // the installed face with its metrics (Liberation Sans for Helvetica, Serif for
    // Times, Mono for Courier); Symbol and ZapfDingbats are never embedded. Where the
    // face with its metrics is not installed, a standard font other than those two is
    // the nearest installed face of its kind (FindNearestFace: a sans bold for
    // Helvetica-Bold), embedded under that face's name, as a subset unless the whole
    // face was asked for.
    // Throws PdfLibError: kFontNotFound for a name that is not installed,
    // kFontUnreadable for a font file that cannot be used.
    int load(std::string_view name, bool embed, bool subset);

    // The loaded font of a handle; throws PdfLibError (kTextOptionInvalid) for a
    // handle that was not returned by load().
    PdfFont& font(int handle);
    // The indirect font dictionary of a handle, empty until finish() fills it.
    QPDFObjectHandle object(int handle);
    // How many fonts are loaded: the handles are 0 to count() - 1.
    int count() const { return static_cast<int>(handles_.size()); }

    // The fonts to draw `text` in with the font of a handle (see LineFonts).
    LineFonts lineFonts(int handle, std::u32string_view text);

    // Writes every font. Call once, after the last text was drawn.
    void finish();

private:
    friend class LineFonts;
    struct Slot {
        std::unique_ptr<PdfFont> font;
        QPDFObjectHandle object;
    };
    struct Handle {
        int slot = -1;
        FontRequest style;   // the family and style fallbacks are looked for in
        int companion = -1;  // the embedded subset of the same face, once needed
    };
    const Handle& handle(int handle) const;
    int addSlot(std::unique_ptr<PdfFont> font);
    // An embedded subset of an installed face, made once per document and face.
    int embeddedSubset(const FontFile& file);
    int companionOf(int handle);
    int fallbackSlot(int handle, char32_t codePoint);

    QPDF& pdf_;
    std::vector<Slot> slots_;
    std::vector<Handle> handles_;
    std::map<std::string, int, std::less<>> byName_;
    std::map<std::pair<std::string, int>, int> subsetsByFile_;
    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FallbackFaces>> fallbackLists_;
    std::map<std::tuple<std::string, bool, bool, char32_t>, int> fallbackChoices_;
    bool finished_ = false;
};

// Makes the font of a name; the loading rules of DocumentFonts::load.
std::unique_ptr<PdfFont> MakeFont(std::string_view name, bool embed, bool subset);

}  // namespace velmora::pdf
