/*
 * Reads and writes the header and the footer through two tables built from one template of value
 * names. The page's own table is empty, so reading, writing and describing each go through both
 * area tables in turn. At OK, an area set to an image must name a file that exists.
 */
#include "settings/HeaderFooterSettings.h"

#include <wx/filename.h>

namespace velmora {
namespace {
using A = HeaderFooterArea;

// The area's word is put into each name, so "Header" gives "PageHeaderType" and
// "TextPageHeaderFontIndex". The font index range starts at -1, the value stored when no font was
// selected.
std::vector<Field<A>> AreaFields(const std::string& area)
{
    return {
        IntField<A>{"Page" + area + "Type", &A::type, 0, 0, 1},
        TextField<A>{"PageText" + area + "Content", &A::textContent},
        TextField<A>{"PageImage" + area + "Content", &A::imageContent},
        TextField<A>{"Page" + area + "WebLink", &A::webLink},
        IntField<A>{"Page" + area + "Position", &A::position, 1, 0, 2},
        IntField<A>{"Page" + area + "FitMode", &A::fitMode, 1, 0, 1},
        IntField<A>{"ImagePage" + area + "FitOptions", &A::imageFitOption, 0, 0, 4},
        IntField<A>{"TextPage" + area + "FontIndex", &A::fontIndex, 0, -1, 0xFFFF},
        TextField<A>{"TextPage" + area + "FontName", &A::fontName},
        IntField<A>{"TextPage" + area + "Size", &A::textSize, 0, 0, 19},
        IntField<A>{"TextPage" + area + "Effect", &A::textEffect, 0, 0, 3},
        IntField<A>{"TextPage" + area + "RenderMode", &A::renderMode, 0, 0, 3},
        ColourField<A>{"TextPage" + area + "Color", &A::colour},
    };
}

const std::vector<Field<A>>& HeaderFields()
{
    // Built on the first call and reused after, so the names are put together once per area.
    static const std::vector<Field<A>> fields = AreaFields("Header");
    return fields;
}

const std::vector<Field<A>>& FooterFields()
{
    static const std::vector<Field<A>> fields = AreaFields("Footer");
    return fields;
}
}  // namespace

const char* const HeaderFooterSettings::kMacros[kMacroCount] = {"#[PageNumber]", "#[FileName]", "#[BuildDate]",
                                                                 "#[BuildTime]"};

wxString HeaderFooterSettings::ContentHistoryName(bool footer)
{
    // For example, true gives "PDFPageHeader&Footer_PageFooterContentMRU".
    return wxString::Format("PDFPageHeader&Footer_Page%sContentMRU", footer ? "Footer" : "Header");
}

wxString HeaderFooterSettings::WebLinkHistoryName(bool footer)
{
    return wxString::Format("PDFPageHeader&Footer_Page%sWebLinkMRU", footer ? "Footer" : "Header");
}

void HeaderFooterSettings::AppendMacro(bool footer, int macro)
{
    // An index outside 0..kMacroCount-1 is ignored. The macro is added with no separator, to the
    // dialog text only.
    if (macro >= 0 && macro < kMacroCount)
        EditedArea(footer).textContent += kMacros[macro];
}

const std::vector<Field<HeaderFooterValues>>& HeaderFooterSettings::Fields() const
{
    // Left empty because both areas keep their own tables, used by the overrides below.
    static const std::vector<Field<HeaderFooterValues>> none;
    return none;
}

void HeaderFooterSettings::ReadValues(const Profile& profile)
{
    FieldPlace place{GetSection(), GetPrefix()};
    ReadFields(profile, place, HeaderFields(), committed_.header);
    ReadFields(profile, place, FooterFields(), committed_.footer);
    // After reading, the dialog copy matches the stored values.
    edited_ = committed_;
}

void HeaderFooterSettings::DescribeValues(const wxString& section, const wxString& prefix, StoredKinds* kinds) const
{
    FieldPlace place{section, prefix};
    DescribeFields(place, HeaderFields(), kinds);
    DescribeFields(place, FooterFields(), kinds);
}

void HeaderFooterSettings::WriteValues(Profile& profile) const
{
    FieldPlace place{GetSection(), GetPrefix()};
    WriteFields(profile, place, HeaderFields(), committed_.header);
    WriteFields(profile, place, FooterFields(), committed_.footer);
}

CheckResult HeaderFooterSettings::CheckDialogValues()
{
    const wxString caption = "PDF Page Header & Footer";
    // The header is checked before the footer, and only image areas are checked. A text area
    // passes whatever its image path holds.
    if (edited_.header.type == 1 && !wxFileName::Exists(edited_.header.imageContent))
        return ValidationFailure{"Destination image file for PDF page header does not exist.", caption,
                                 MessageIcon::Exclamation, 0};
    if (edited_.footer.type == 1 && !wxFileName::Exists(edited_.footer.imageContent))
        return ValidationFailure{"Destination image file for PDF page footer does not exist.", caption,
                                 MessageIcon::Exclamation, 0};
    return std::nullopt;
}

}  // namespace velmora
