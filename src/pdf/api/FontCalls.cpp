// The font, text line and web link calls of the PDF layer.
#include <cmath>

#include "pdf/api/PdfObject.h"
#include "pdf/fit/Fitting.h"
#include "pdf/font/FontError.h"
#include "pdf/font/TextLine.h"
#include "pdf/font/Utf8.h"

using namespace velmora::pdf;

namespace {

// With text and a positive len, exactly len bytes are taken, so embedded NUL bytes are kept. A
// zero or negative len reads up to the terminating NUL instead, and null text gives an empty
// string.
std::string Bytes(const char* text, int len)
{
    if (text && len > 0) return std::string(text, static_cast<size_t>(len));
    return Text(text);
}

// Box size, position and fit method come from the shared FitOptions parser. Of its fit methods
// only nofit, meet and clip are mapped, and any other method is refused with kBadOptionList.
TextLineOptions ReadTextLineOptions(const char* optlist)
{
    static constexpr OptionSpec kKeys[] = {
        {"boxsize", OptionKind::NumberList},  {"position", OptionKind::NumberList}, {"fitmethod", OptionKind::Keyword},
        {"underline", OptionKind::Boolean},   {"overline", OptionKind::Boolean},    {"strikeout", OptionKind::Boolean},
        {"textrendering", OptionKind::Number},
    };
    OptionList options(optlist, kKeys);
    const FitOptions fit = FitOptions::From(options);
    TextLineOptions line;
    line.boxWidth = fit.boxWidth;
    line.boxHeight = fit.boxHeight;
    line.positionX = fit.positionX;
    line.positionY = fit.positionY;
    switch (fit.method) {
    case FitMethod::NoFit: line.fit = TextFit::NoFit; break;
    case FitMethod::Meet: line.fit = TextFit::Meet; break;
    case FitMethod::Clip: line.fit = TextFit::Clip; break;
    default: throw PdfLibError(kBadOptionList, "A text line's fitmethod is nofit, meet or clip");
    }
    line.underline = options.boolean("underline", false);
    line.overline = options.boolean("overline", false);
    line.strikeout = options.boolean("strikeout", false);
    const double rendering = options.number("textrendering", 0);
    // Rejects fractions, values out of range and NaN, because floor(NaN) never equals NaN. For
    // example, 2.5 fails the whole-number test and 4 fails the range test.
    if (rendering != std::floor(rendering) || rendering < 0 || rendering > 3)
        throw PdfLibError(kBadOptionList, "Option 'textrendering' is 0, 1, 2 or 3, not " + FormatNumber(rendering));
    line.textRendering = static_cast<int>(rendering);
    return line;
}

void CheckUnit(double value, const char* what)
{
    // Written as a negation so that NaN, for which both comparisons are false, is refused as well.
    if (!(value >= 0 && value <= 1))
        throw PdfLibError(kBadParameter, std::string("Border colour ") + what + " " + FormatNumber(value) +
                                             " is outside 0 to 1");
}

void CheckLength(double value, const char* what)
{
    // The first test catches negative values and NaN, the second catches infinity.
    if (!(value >= 0) || !std::isfinite(value))
        throw PdfLibError(kBadParameter, std::string("Border ") + what + " must be a length from 0, not " +
                                             FormatNumber(value));
}

}  // namespace

int PDF_load_font(PDF* p, const char* fontname, int len, const char* encoding, const char* optlist)
{
    // With fontwarning false, a failed load gives -1. An unknown encoding or a bad option list
    // still throws, since kBadParameter and kBadOptionList count as call faults.
    return LoadOrMinusOne(p, &PDF::fontWarning, [&] {
        static constexpr OptionSpec kKeys[] = {{"embedding", OptionKind::Boolean}};
        OptionList options(optlist, kKeys);
        // Text comes in as UTF-8 and is encoded by the font itself, so "host" is the
        // one encoding there is.
        if (LowerAscii(Text(encoding)) != "host")
            throw PdfLibError(kBadParameter, "Unknown font encoding '" + Text(encoding) + "' (only 'host')");
        // DocumentFontsOf needs an open document and creates the font table on first use.
        // Embedding defaults to off, and subsetting follows the autosubsetting parameter in effect
        // at load time.
        return DocumentFontsOf(*p).load(Bytes(fontname, len), options.boolean("embedding", false), p->autoSubsetting);
    });
}

void PDF_setfont(PDF* p, int font, double fontsize)
{
    Guarded(p, [&] {
        // Its result is unused: doc() throws kWrongScope without a document, and the page is asked
        // for before the handle or size is looked at.
        p->doc().page();
        if (!p->fonts) throw PdfLibError(kTextOptionInvalid, "Font handle " + std::to_string(font) + " is not a loaded font.");
        // Called only to check the handle; the returned font is not used.
        p->fonts->font(font);
        if (!(fontsize > 0) || !std::isfinite(fontsize))
            throw PdfLibError(kBadParameter, "Font size " + FormatNumber(fontsize) + " is not a positive size");
        // The font and size are stored only after every check has passed, so a failed call leaves
        // the previous font in force.
        p->font = font;
        p->fontSize = fontsize;
    });
}

void PDF_fit_textline(PDF* p, const char* text, int len, double x, double y, const char* optlist)
{
    Guarded(p, [&] {
        PageBuilder& page = p->doc().page();
        // The options are parsed before the font check, so a malformed list is reported even when
        // no font is set. p->font stays -1 until PDF_setfont succeeds.
        const TextLineOptions options = ReadTextLineOptions(optlist);
        if (p->font < 0) throw PdfLibError(kWrongScope, "A text line needs a font: none is set");
        const LaidOutLine line =
            LayoutTextLine(*p->fonts, p->font, p->fontSize, Bytes(text, len), x, y, options,
                           [&page](QPDFObjectHandle font) { return page.addResource("/Font", font); });
        page.content().append(line.operators);
        // Characters drawn as .notdef are merged into the object's running list, keeping
        // first-seen order and skipping duplicates.
        AddMissingCharacters(*p, line.missing);
    });
}

// Only "missingcharacters" is known, and the numeric argument is ignored. The text is kept in
// p->parameterText, so the pointer returned stays valid until the next call overwrites it.
const char* PDF_get_parameter(PDF* p, const char* key, double)
{
    return Guarded(p, [&] {
        if (Text(key) != "missingcharacters")
            throw PdfLibError(kBadParameter, "Unknown parameter '" + Text(key) + "'");
        p->parameterText = EncodeUtf8(p->missingCharacters);
        return p->parameterText.c_str();
    });
}

void PDF_set_border_color(PDF* p, double red, double green, double blue)
{
    Guarded(p, [&] {
        // All three components are checked before any is stored, so one bad value leaves the whole
        // border colour unchanged.
        CheckUnit(red, "red");
        CheckUnit(green, "green");
        CheckUnit(blue, "blue");
        p->border.red = red;
        p->border.green = green;
        p->border.blue = blue;
    });
}

void PDF_set_border_style(PDF* p, const char* style, double width)
{
    Guarded(p, [&] {
        // The style is parsed and the width checked before either is stored.
        const bool dashed = ParseBorderStyle(Text(style));
        CheckLength(width, "width");
        p->border.dashed = dashed;
        p->border.width = width;
    });
}

void PDF_set_border_dash(PDF* p, double b, double w)
{
    Guarded(p, [&] {
        // b is the dash length and w the gap; both must be finite and not negative.
        CheckLength(b, "dash");
        CheckLength(w, "gap");
        p->border.dashOn = b;
        p->border.dashOff = w;
    });
}

void PDF_add_weblink(PDF* p, double llx, double lly, double urx, double ury, const char* url)
{
    Guarded(p, [&] {
        OutputDocument& document = p->doc();
        PageBuilder& page = document.page();
        const Matrix& m = page.content().transformation();
        // The current transformation is copied now, so later changes to it do not move this link.
        const TransformMatrix transform{m.a, m.b, m.c, m.d, m.e, m.f};
        // With usercoordinates true, the rectangle is read in the page's current user space
        // through the matrix; otherwise nullptr is passed and the numbers are used as given. The
        // border settings in force at this call go with the link.
        page.addAnnotation(MakeWebLink(document.qpdf(), llx, lly, urx, ury, p->userCoordinates ? &transform : nullptr,
                                       Text(url), p->border));
    });
}
