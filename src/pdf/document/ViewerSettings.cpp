/*
 * Turns viewer option words into catalog entries. Each setter looks its word up in a table and
 * stores the index, and applyTo later writes only the entries that differ from a viewer's
 * defaults. check compares the stored layout with the output's version and is meant to run before
 * applyTo. Tables pair each option word with its PDF name and the lowest version, on the 13 to 17
 * scale of SecuritySettings, that allows it.
 */
#include "pdf/document/ViewerSettings.h"

#include <array>

#include "pdf/ErrorNumbers.h"
#include "pdf/options/OptionList.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

struct NamedValue {
    const char* option;
    const char* pdfName;  // nullptr: no entry
    int minVersion;
};

// Index 0, "default", has no PDF name, so the initial layout_ writes no /PageLayout; only the
// two-page layouts need 15.
constexpr std::array kLayouts{
    NamedValue{"default", nullptr, 13},          NamedValue{"singlepage", "/SinglePage", 13},
    NamedValue{"onecolumn", "/OneColumn", 13},   NamedValue{"twocolumnleft", "/TwoColumnLeft", 13},
    NamedValue{"twocolumnright", "/TwoColumnRight", 13}, NamedValue{"twopageleft", "/TwoPageLeft", 15},
    NamedValue{"twopageright", "/TwoPageRight", 15},
};

// Index 0, "none", is the initial value and is skipped in applyTo, since /UseNone is the PDF
// default page mode.
constexpr std::array kOpenModes{
    NamedValue{"none", "/UseNone", 13},       NamedValue{"bookmarks", "/UseOutlines", 13},
    NamedValue{"thumbnails", "/UseThumbs", 13}, NamedValue{"fullscreen", "/FullScreen", 13},
};

constexpr std::array kOpenActions{
    NamedValue{"fitwidth", "/FitH", 13},        NamedValue{"fitheight", "/FitV", 13},
    NamedValue{"fitwindow", "/Fit", 13},        NamedValue{"fitvisible", "/FitB", 13},
    NamedValue{"fitvisiblewidth", "/FitBH", 13}, NamedValue{"fitvisibleheight", "/FitBV", 13},
};

// kFlags, kFlagKeys and flags_ share indexes: flag i sets key i.
constexpr std::array kFlags{"hidetoolbar", "hidemenubar", "hidewindowui", "displaydoctitle"};
constexpr std::array kFlagKeys{"/HideToolbar", "/HideMenubar", "/HideWindowUI", "/DisplayDocTitle"};

template <size_t N>
int Find(const std::array<NamedValue, N>& table, const std::string& value, const char* what)
{
    // Matching ignores ASCII case, while the error message shows the value as given.
    std::string lower = LowerAscii(value);
    for (size_t i = 0; i < N; ++i)
        if (lower == table[i].option) return static_cast<int>(i);
    throw PdfLibError(kBadParameter, std::string("Unknown ") + what + " '" + value + "'");
}

}  // namespace

void ViewerSettings::setPageLayout(const std::string& layout)
{
    layout_ = Find(kLayouts, layout, "page layout");
}

void ViewerSettings::setOpenMode(const std::string& mode)
{
    openMode_ = Find(kOpenModes, mode, "open mode");
}

void ViewerSettings::setOpenAction(const std::string& optionList)
{
    static constexpr OptionSpec kKeys[] = {{"type", OptionKind::Keyword}};
    OptionList options(optionList.c_str(), kKeys);
    // An option list without "type" resets to -1, meaning no open action; "type fitwidth" gives
    // index 0 and later /FitH.
    openAction_ = options.has("type") ? Find(kOpenActions, options.keyword("type", ""), "open action") : -1;
}

bool ViewerSettings::setFlag(const std::string& key, bool value)
{
    for (size_t i = 0; i < kFlags.size(); ++i) {
        // Unlike the table lookups, flag names must match exactly, case included.
        if (key == kFlags[i]) {
            flags_[i] = value;
            return true;
        }
    }
    return false;
}

void ViewerSettings::check(int compatibility) const
{
    // Only the layout carries a version need here, and the message says 1.5 because every entry
    // above 13 is 15.
    if (kLayouts[layout_].minVersion > compatibility)
        throw PdfLibError(kNeedsNewerPdf, std::string("Page layout '") + kLayouts[layout_].option +
                                              "' needs PDF 1.5 or above");
}

void ViewerSettings::applyTo(QPDF& qpdf, QPDFObjectHandle firstPage) const
{
    QPDFObjectHandle root = qpdf.getRoot();
    if (kLayouts[layout_].pdfName) root.replaceKey("/PageLayout", QPDFObjectHandle::newName(kLayouts[layout_].pdfName));
    if (openMode_ != 0) root.replaceKey("/PageMode", QPDFObjectHandle::newName(kOpenModes[openMode_].pdfName));
    // When firstPage is not a dictionary, a null when there is no page for example, no open action
    // is written. A written one looks like [page /FitH null].
    if (openAction_ >= 0 && firstPage.isDictionary()) {
        QPDFObjectHandle destination = QPDFObjectHandle::newArray();
        destination.appendItem(firstPage);
        std::string fit = kOpenActions[openAction_].pdfName;
        destination.appendItem(QPDFObjectHandle::newName(fit));
        // /FitH, /FitV, /FitBH and /FitBV take one coordinate; null keeps the viewer's.
        if (fit != "/Fit" && fit != "/FitB") destination.appendItem(QPDFObjectHandle::newNull());
        root.replaceKey("/OpenAction", destination);
    }
    QPDFObjectHandle preferences = QPDFObjectHandle::newDictionary();
    for (size_t i = 0; i < kFlags.size(); ++i)
        if (flags_[i]) preferences.replaceKey(kFlagKeys[i], QPDFObjectHandle::newBool(true));
    // The preferences dictionary goes into the catalog only when at least one flag is true.
    if (!preferences.getKeys().empty()) root.replaceKey("/ViewerPreferences", preferences);
    if (!baseUrl_.empty()) {
        QPDFObjectHandle uri = QPDFObjectHandle::newDictionary();
        uri.replaceKey("/Base", QPDFObjectHandle::newString(baseUrl_));
        root.replaceKey("/URI", uri);
    }
}

}  // namespace velmora::pdf
