// The checks each page runs at OK, as tables of dialog values and the message they
// give (or none).
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeSecretBox.h"
#include "settings/GeneralSettings.h"
#include "settings/PageOptionsSettings.h"
#include "settings/SecuritySettings.h"
#include "settings/TiffOptionsSettings.h"
#include "support/TempDir.h"
#include "WxStringPrinter.h"
#include "resources/ids.h"

using namespace velmora;

namespace {

// A CheckResult is true when a check refused the values, and then its message is compared; a
// passing check compares as the empty message the cases write as "".
wxString MessageOf(const CheckResult& result)
{
    return result ? result->message : wxString();
}

}  // namespace

TEST(PageChecks, PageOptionsSizesMarginsAndPagesPerSheet)
{
    // The three limits are one range in three units: 5080 mm = 200 in = 14400 points at 72 points
    // per inch, and 2 mm is about 0.079 in or 5.67 points.
    const wxString sizeMm = "Page size must between 2mm and 5080mm";
    const wxString sizePt = "Page size must between 5.7 points and 14400.0 points";
    const wxString sizeIn = "Page size must between 0.079 inches and 200 inches";
    const wxString leftRight = "Left or right page margin is invalid, please enter again!";
    const wxString topBottom = "Top or bottom page margin is invalid, please enter again!";
    const wxString cropLeftRight = "Left or right page cropping size is invalid, please enter again!";
    const wxString cropTopBottom = "Top or bottom page cropping size is invalid, please enter again!";
    const wxString grid = "Current page size and page margin settings is not suitable\nfor your \"Images per Page\" "
                          "setting, you can:\n(1) Increase current page size, or decrease page margins.\n(2) "
                          "Decrease quantities of image you want to place on one PDF page.";
    struct Case {
        const char* what;
        PageOptionsValues values;
        wxString message;
    };
    // custom() sets sizeOption to 1 with the given unit and custom size; every other field keeps
    // the PageOptionsValues default.
    auto custom = [](int unit, float w, float h) {
        PageOptionsValues v;
        v.sizeOption = 1;
        v.unitIndex = unit;
        v.customWidth = w;
        v.customHeight = h;
        return v;
    };
    // standard() leaves sizeOption at its default and picks standardIndex. The previews in the
    // unit-change test show that index 0 is the automatic size and index 5 is A4.
    auto standard = [](int index, int unit) {
        PageOptionsValues v;
        v.standardIndex = index;
        v.unitIndex = unit;
        v.customWidth = v.customHeight = 100;  // valid in every unit
        return v;
    };
    // Takes the values by copy, lets `change` edit them through a reference and returns the copy,
    // so one base case yields variants.
    auto with = [](PageOptionsValues v, auto change) {
        change(v);
        return v;
    };
    // Worked limits: a size exactly at a bound passes (2 mm, 5.7 points, 0.079 in), and width is
    // checked before height. The custom size is checked even while a standard size is chosen.
    // Margins or crops that together take the whole side are refused, 50 + 50 on a 100-point width
    // included, and so is a negative crop. Auto Size skips the margin and pages-per-sheet checks.
    // pagesPerSheetIndex 1 on a 2 x 2 mm page leaves no room and gives the grid message.
    const Case cases[] = {
        {"defaults", PageOptionsValues{}, ""},
        {"2 mm passes", custom(kUnitMillimeters, 2, 2), ""},
        {"1.9 mm refused", custom(kUnitMillimeters, 1.9f, 100), sizeMm},
        {"height checked after width", custom(kUnitMillimeters, 100, 5081), sizeMm},
        {"5.7 points passes", custom(kUnitPoints, 5.7f, 5.7f), ""},
        {"5.6 points refused", custom(kUnitPoints, 5.6f, 100), sizePt},
        {"0.079 inches passes", custom(kUnitInches, 0.079f, 1), ""},
        {"201 inches refused", custom(kUnitInches, 201, 1), sizeIn},
        {"custom size checked while Standard is chosen",
         with(standard(5, kUnitMillimeters), [](auto& v) { v.customWidth = 1.0f; }), sizeMm},
        {"bad unit", with(PageOptionsValues{}, [](auto& v) { v.unitIndex = 3; v.customWidth = v.customHeight = 1; }),
         "Page size unit is invalid"},
        {"left + right equal to the width",
         with(custom(kUnitPoints, 100, 100), [](auto& v) { v.marginLeft = 50; v.marginRight = 50; }), leftRight},
        {"top + bottom too big",
         with(standard(5, kUnitPoints), [](auto& v) { v.marginTop = 421; v.marginBottom = 421; }), topBottom},
        {"crop left + right too big",
         with(standard(5, kUnitPoints), [](auto& v) { v.cropLeft = 595; }), cropLeftRight},
        {"crop top negative", with(standard(5, kUnitPoints), [](auto& v) { v.cropTop = -1; }), cropTopBottom},
        {"Auto Size skips margins",
         with(standard(0, kUnitPoints), [](auto& v) { v.marginLeft = 5000; v.pagesPerSheetIndex = 11; }), ""},
        {"A4 with 32 pages per sheet", with(standard(5, kUnitPoints), [](auto& v) { v.pagesPerSheetIndex = 11; }), ""},
        {"2 x 2 mm with 1 page", custom(kUnitMillimeters, 2, 2), ""},
        {"2 x 2 mm with 2 pages",
         with(custom(kUnitMillimeters, 2, 2), [](auto& v) { v.pagesPerSheetIndex = 1; }), grid},
    };
    // Each case gets a fresh page. ApplyDialogValues checks the edited values and commits them
    // only when every check passes. A refused page therefore still holds the defaults as
    // committed, and a passing one holds exactly the case's values.
    for (const Case& c : cases) {
        PageOptionsSettings page;
        page.Edited() = c.values;
        CheckResult result = page.ApplyDialogValues();
        EXPECT_EQ(MessageOf(result), c.message) << c.what;
        if (result) {
            EXPECT_EQ(result->caption, "PDF Page Options");
            EXPECT_EQ(page.Committed(), PageOptionsValues{}) << c.what << ": nothing committed";
        } else {
            EXPECT_EQ(page.Committed(), c.values) << c.what;
        }
    }
}

TEST(PageChecks, PageOptionsUnitChangeConvertsEveryLength)
{
    PageOptionsSettings page;
    page.Edited().unitIndex = kUnitMillimeters;
    page.Edited().customWidth = 210;
    page.Edited().marginTop = 10;
    // ChangeDialogUnit converts every edited length to the new unit. 210 mm / 25.4 = 8.2677 in,
    // shown as 8.268, and 10 mm becomes 0.394. Converting back gives 210.0 and 10.0, so the round
    // trip keeps the values at the precision shown.
    page.ChangeDialogUnit(kUnitInches);
    EXPECT_EQ(FormatLength(page.Edited().customWidth, kUnitInches), "8.268");
    EXPECT_EQ(FormatLength(page.Edited().marginTop, kUnitInches), "0.394");
    page.ChangeDialogUnit(kUnitMillimeters);
    EXPECT_EQ(FormatLength(page.Edited().customWidth, kUnitMillimeters), "210.0");
    EXPECT_EQ(FormatLength(page.Edited().marginTop, kUnitMillimeters), "10.0");

    float w = 0, h = 0;
    wxString preview;
    // The preview uses the same precision as FormatLength: one decimal for millimeters and points,
    // three for inches. Index 0, the automatic size, previews as a sentence with no numbers.
    GetStandardPageSize(5, kUnitMillimeters, &w, &h, &preview);
    EXPECT_EQ(preview, "A4: 209.9 x 297.0");
    GetStandardPageSize(9, kUnitInches, &w, &h, &preview);
    EXPECT_EQ(preview, "Letter: 8.500 x 11.000");
    GetStandardPageSize(12, kUnitPoints, &w, &h, &preview);
    EXPECT_EQ(preview, "11\"x17\": 792.0 x 1224.0");
    GetStandardPageSize(0, kUnitPoints, &w, &h, &preview);
    EXPECT_EQ(preview, "Adjust to image size automatically");
}

TEST(PageChecks, SecurityPasswordsAndConfirmations)
{
    const char* userMissing = "Please enter user password.";
    const char* userMismatch = "User password do not match, please enter again.";
    const char* ownerMissing = "Please enter owner password.";
    const char* ownerMismatch = "Owner password do not match, please enter again.";
    const char* same = "Owner password is same with user password.\nFor the sake of security, please make them different.";
    // Each refused character is listed once, separated by blanks: 'пароль' lists all six,
    // 'ключ-ключ' lists four, and '-' is not among them.
    const char* userCharacters = "User password contains characters that a PDF password cannot hold: п а р о л ь\n"
                                 "Please enter the password again without them.";
    const char* ownerCharacters = "Owner password contains characters that a PDF password cannot hold: к л ю ч\n"
                                  "Please enter the password again without them.";
    struct Case {
        int userOn;
        const char* user;
        const char* userConfirm;
        int ownerOn;
        const char* owner;
        const char* ownerConfirm;
        const char* message;
    };
    // The cases show the order of the checks. The user password comes before the owner one. An
    // empty pair counts as missing, but a half-filled pair is a mismatch. Equal passwords are
    // refused only when both boxes are on, and the comparison keeps case. A password's characters
    // are checked only while its box is on.
    const Case cases[] = {
        {0, "", "", 0, "", "", ""},
        {1, "", "", 1, "o", "o", userMissing},
        {1, "u", "", 1, "o", "o", userMismatch},  // one of two filled: a mismatch, not missing
        {1, "u", "U", 1, "o", "o", userMismatch},
        {1, "u", "u", 0, "", "", ownerMissing},  // the user check asks for the owner password too
        {1, "u", "u", 1, "o", "x", ownerMismatch},
        {0, "", "", 1, "", "", ownerMissing},
        {0, "", "", 1, "o", "", ownerMismatch},
        {1, "pw", "pw", 1, "pw", "pw", same},
        {1, "pw", "pw", 1, "PW", "PW", ""},
        {0, "pw", "pw", 1, "pw", "pw", ""},  // equal passwords only matter with both boxes on
        // readers encode a typed password in PDFDocEncoding: no Cyrillic, but Western
        // European letters and the euro sign
        {1, "пароль", "пароль", 1, "o", "o", userCharacters},
        {1, "Grüße €", "Grüße €", 1, "o", "o", ""},
        {1, "u", "u", 1, "ключ-ключ", "ключ-ключ", ownerCharacters},
        {0, "пароль", "пароль", 1, "o", "o", ""},  // a password that is off is not used
    };
    test::FakeSecretBox box;
    for (const Case& c : cases) {
        SecuritySettings page(box);
        page.Edited().level = 0;  // the checks ignore the level
        page.Edited().userPasswordEnabled = c.userOn;
        page.Edited().userPassword = wxString::FromUTF8(c.user);
        page.Edited().userPasswordConfirm = wxString::FromUTF8(c.userConfirm);
        page.Edited().ownerPasswordEnabled = c.ownerOn;
        page.Edited().ownerPassword = wxString::FromUTF8(c.owner);
        page.Edited().ownerPasswordConfirm = wxString::FromUTF8(c.ownerConfirm);
        CheckResult result = page.ApplyDialogValues();
        EXPECT_EQ(MessageOf(result), wxString::FromUTF8(c.message)) << c.user << "/" << c.owner;
        if (result)
            EXPECT_EQ(result->caption, "PDF Security");
        // Committed equals Edited exactly when no message came: the page commits only values that
        // pass, and each failing case differs from the defaults it keeps.
        EXPECT_EQ(page.Committed() == page.Edited(), !result);
    }
}

TEST(PageChecks, TiffPageListsRefuseOnlyInListMode)
{
    const char* invalid = "Tiff page numbers you want to convert is invalid, please enter again.";
    struct Case {
        int option;
        const char* list;
        const char* message;
        int entries;
    };
    // Option 2 parses the list and refuses it only when no piece gives an entry. Blanks, empty
    // pieces, 0 and malformed ranges give none, while '0, 7, abc' passes with the single entry 7.
    // Options 0 and 1 pass with any list, and the parsed count stays 0.
    const Case cases[] = {
        {2, "", invalid, 0},
        {2, " , ,, ", invalid, 0},
        {2, "0, 1-2-3, -", invalid, 0},
        {2, "0, 7, abc", "", 1},
        {2, "1, 3, 6-20, 8-2, -18, 6-", "", 6},
        {1, "", "", 0},
        {0, "garbage", "", 0},
    };
    for (const Case& c : cases) {
        TiffOptionsSettings page;
        page.Edited().rangeOption = c.option;
        page.Edited().pageNumberList = c.list;
        CheckResult result = page.ApplyDialogValues();
        EXPECT_EQ(MessageOf(result), c.message) << c.list;
        if (result)
            EXPECT_EQ(result->caption, "TIFF Image Options");
        EXPECT_EQ(page.GetParsedPageCount(), c.entries) << c.list;
    }
}

TEST(PageChecks, TiffTableIsBuiltAtLoad)
{
    MemoryProfile profile;
    // Stores rangeOption 2 and the list '1, 3' under the names LoadSettings reads for this section
    // and prefix.
    profile.WriteProfileInt("Settings\\MultipageTiffImageOptions", "MultipageTiffImageOptions_TIFFConvertRangeOptions", 2);
    profile.WriteProfileString("Settings\\MultipageTiffImageOptions", "MultipageTiffImageOptions_TIFFImageConvert_PageNumber",
                               "1, 3");
    TiffOptionsSettings page;
    // LoadSettings builds the parsed table by itself, with no ApplyDialogValues: two pieces give
    // two entries, each kept as text.
    page.LoadSettings(profile, "Settings\\MultipageTiffImageOptions", "MultipageTiffImageOptions");
    ASSERT_EQ(page.GetParsedPageCount(), 2);
    EXPECT_STREQ(page.GetParsedPageTable()->entries[1].fromPage, "3");
}

TEST(PageChecks, GeneralNameAndFolder)
{
    velmora::test::TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.path().string());
    // A folder whose name ends in dots is given so the path check is seen to accept it as it
    // stands.
    std::filesystem::create_directory(dir / "dots...");
    struct Case {
        int nameOption;
        const char* name;
        int pathOption;
        wxString path;
        const char* message;
        int focus;
    };
    using ids::settings::general::kNameEdit, ids::settings::general::kPathEdit;
    // When nameOption or pathOption is 0 that field is not checked, so empty text passes. Of '/',
    // '*', '?', ':' and '.', only '/' is refused, and the message lists it. An empty path and a
    // path to a missing folder are refused with the path edit as focus.
    const Case cases[] = {
        {0, "", 0, "", "", 0},
        {1, "", 0, "", "Please enter destination PDF file name.", kNameEdit},
        {1, "a/b", 0, "", "File name can't include following characters:\n/", kNameEdit},
        {1, "a*b?:c.v2", 0, "", "", 0},
        {1, "ok", 1, "", "Please set destination PDF file path.", kPathEdit},
        {1, "ok", 1, folder + "/missing", "Destination PDF file path is invalid.", kPathEdit},
        {1, "ok", 1, folder + "/dots...", "", 0},
        {0, "", 1, folder, "", 0},
    };
    // A fresh page per case; only a refusal is checked for the page's caption and for
    // focusControlId, the control id the result names.
    for (const Case& c : cases) {
        GeneralSettings page;
        page.Edited().nameOption = c.nameOption;
        page.Edited().name = c.name;
        page.Edited().pathOption = c.pathOption;
        page.Edited().path = c.path;
        CheckResult result = page.ApplyDialogValues();
        EXPECT_EQ(MessageOf(result), c.message) << c.name << " " << c.path;
        if (result) {
            EXPECT_EQ(result->caption, "General Settings");
            EXPECT_EQ(result->focusControlId, c.focus);
        }
    }
}
