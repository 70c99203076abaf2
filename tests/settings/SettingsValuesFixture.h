// A value for every setting of every page that differs from its default, so that a
// round trip shows each value came back and was not merely defaulted.
#pragma once
#include "settings/SettingsPages.h"

namespace velmora::test {

// Overwrites Edited() of each page with non-default values, then commits every tab so that
// Committed() holds them; SaveEveryValue loads the pages before calling this.
inline void SetEveryValue(SettingsPages& pages)
{
    auto& g = pages.GetGeneralPage()->Edited();
    // The name holds non-ASCII letters, so UTF-8 text must survive the round trip.
    g = GeneralValues{1, 1, "Report ünïcode", 1, 1, "/tmp/right", "/tmp/list", 3, 1, 0, 1, 1};
    auto& p = pages.GetPageOptionsPage()->Edited();
    p = PageOptionsValues{1, 14, 210.5f, 297.25f, kUnitMillimeters, 1.5f, 2.5f, 3.5f, 4.5f, 7,
                          0.25f, 0.5f, 0.75f, 1.0f, 10, 6};
    auto& h = pages.GetHeaderFooterPage()->Edited();
    h.header = HeaderFooterArea{1, 2, 0, "Page #[PageNumber]", "/img/h.png", "http://h", 3, 4, "DejaVu Sans", 7, 2, 3,
                                MakeColour(10, 20, 30)};
    // Footer text with leading and trailing spaces must come back with both.
    h.footer = HeaderFooterArea{0, 0, 0, " lead and trail ", "/img/f.png", "http://f", 4, -1, "Serif", 19, 3, 1,
                                MakeColour(255, 0, 128)};
    auto& d = pages.GetDocumentInfoPage()->Edited();
    // Quotes, '=', a backslash, ';' and '#' must be stored and read back as text, not taken as
    // profile syntax.
    d = DocumentInfoValues{"Title \"q\" = x", "Author\\name", "Sub;ject # not a comment", "k1, k2", "http://b/"};
    auto& s = pages.GetSecurityPage()->Edited();
    s = SecurityValues{3, 1, "user pw", "user pw", 1, "owner pw", "owner pw", 1, 1, 0, 1, 0, 1, 0, 1, 1};
    auto& i = pages.GetImageLayoutPage()->Edited();
    i = ImageLayoutValues{1, 3, 2, 0, 2, 2, 1, 6400, 14, 300};
    auto& t = pages.GetTIFFImagePage()->Edited();
    // The range text mixes single pages, ranges, a reversed range and open-ended ranges; the
    // persistence test expects it to parse to 6 pages.
    t = TiffOptionsValues{2, 3, 65535, 4, "1, 3, 6-20, 8-2, -18, 6-", 0};
    auto& v = pages.GetViewerOptionsPage()->Edited();
    v = ViewerOptionsValues{1, 1, 1, 1, 5, 3, 6, 12, 8, 500};
    auto& w = pages.GetWatermarksPage()->Edited();
    // "$HOME" must come back as literal text, not expanded.
    w = WatermarkValues{1, 0, 2, "DRAFT $HOME", 3, "http://w", MakeColour(1, 2, 3), 360, 5, "Mono", 2,
                        "/img/w.jpg", 4, "http://wi", 45};
    auto& f = pages.GetFontOptionsPage()->Edited();
    f = FontEmbedValues{1, 1, 0, {"DejaVu Sans", "Liberation Serif", "Noto Sans CJK"}};
    pages.GetOptimizeOptionsPage()->Edited().fastWebView = 1;
    // Committing every tab moves Edited into Committed, the values compared after the round trip.
    for (int tab = 0; tab < kSettingsTabCount; ++tab)
        pages.Page(static_cast<SettingsTab>(tab)).CommitDialogValues();
}

// Loads the pages, sets every value and saves them all to the profile.
inline void SaveEveryValue(SettingsPages& pages)
{
    pages.LoadAllSettings();
    SetEveryValue(pages);
    pages.SaveAllSettings();
}

}  // namespace velmora::test
