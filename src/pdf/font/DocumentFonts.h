// The fonts of one PDF document: loads them by name, hands out small int handles and
// the font dictionaries pages put into their resources, and writes the fonts into the
// document when it is finished.
//
// Use: load() a font, put object(handle) into the page's /Resources /Font under
// resourceName(handle), draw text through font(handle) (see TextLine.h), and call
// finish() once after the last page, before the document is written.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/font/PdfFont.h"

namespace velmora::pdf {

class DocumentFonts {
public:
    explicit DocumentFonts(QPDF& pdf);

    // Loads a font and returns its handle, from 0. The name is an installed font
    // family as the font lists show it, optionally with ",Bold", ",Italic" or
    // ",BoldItalic", or one of the 14 standard font names. `embed` and `subset` count
    // at the first load of a name only: a later load of the same name returns the
    // same handle and keeps the font as it was. A standard font to be embedded is
    // the installed face with its metrics (Liberation Sans for Helvetica, Serif for
    // Times, Mono for Courier); Symbol and ZapfDingbats are never embedded.
    // Throws PdfLibError: kFontNotFound for a name that is not installed,
    // kFontUnreadable for a font file that cannot be used.
    int load(std::string_view name, bool embed, bool subset);

    // The font of a handle; throws PdfLibError (kTextOptionInvalid) for a handle
    // that was not returned by load().
    PdfFont& font(int handle);
    // The indirect font dictionary of a handle, empty until finish() fills it.
    QPDFObjectHandle object(int handle);
    // How many fonts are loaded: the handles are 0 to count() - 1.
    int count() const { return static_cast<int>(entries_.size()); }
    // The font's name in a page's /Font resources ("F0", "F1", ...).
    std::string resourceName(int handle) const;

    // Writes every font. Call once, after the last text was drawn.
    void finish();

private:
    struct Entry {
        std::unique_ptr<PdfFont> font;
        QPDFObjectHandle object;
    };
    const Entry& entry(int handle) const;

    QPDF& pdf_;
    std::vector<Entry> entries_;
    std::map<std::string, int, std::less<>> handles_;
    bool finished_ = false;
};

// Makes the font of a name; the loading rules of DocumentFonts::load.
std::unique_ptr<PdfFont> MakeFont(std::string_view name, bool embed, bool subset);

}  // namespace velmora::pdf
