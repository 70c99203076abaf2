/*
 * Checks extension keys and the type filter built on them: a key is a name's last dot-suffix
 * followed by a space, and the filter lists its accepted keys in one space-separated string.
 * Filtering applies only when criteria are chosen and at least one type is ticked; folders pass
 * whatever their name. Profile values are read and written only when a section name is given.
 */
#include "filelists/FileFilterValues.h"

#include <gtest/gtest.h>

#include "engine/ExtensionKey.h"
#include "platform/Profile.h"

namespace velmora {
namespace {

TEST(ExtensionKeyTest, KeysOfNames)
{
    // A suffix holding a space gives no key, as "Report 1.0 final" shows; a name that is all
    // suffix, like ".hidden", is its own key, and case is kept.
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"report.PDF", ".PDF "}, {"x.pdf.bak", ".bak "}, {"noext", ""},  {"ends.", ". "},
        {"Report 1.0 final", ""}, {"a b.pdf", ".pdf "},   {".hidden", ".hidden "},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(GetExtensionKey(name), key) << name;
    // PDF names match without regard to case, on the final extension only.
    EXPECT_TRUE(IsPdfName("X.PDF"));
    EXPECT_FALSE(IsPdfName("x.pdf.bak"));
    EXPECT_FALSE(IsPdfName("x.pdfx"));
}

TEST(FileFilterValuesTest, PdfOnlyShowsPdfFilesAndFolders)
{
    FileFilterValues filter;
    filter.SetFilterType(FileFilterValues::kApplyCriteria);
    filter.SetShow(TypeGroup::kPdf, true);
    const std::vector<std::pair<wxString, bool>> cases = {
        {"a.PDF", true}, {"b.jpg", false}, {"nodot", false}, {"dot.", false}, {"Report 1.0 final", false},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(filter.Shows(name, false), shown) << name;
    EXPECT_TRUE(filter.Shows("folder.jpg", true));
    EXPECT_EQ(filter.AcceptedExtensions(), ".pdf ");

    // The JPG group accepts both .jpg and .jpeg, listed ahead of .pdf.
    filter.SetShow(TypeGroup::kJpg, true);
    EXPECT_TRUE(filter.Shows("b.JPEG", false));
    EXPECT_EQ(filter.AcceptedExtensions(), ".jpg .jpeg .pdf ");
}

TEST(FileFilterValuesTest, ShowAllOrNoTypeTickedShowsEverything)
{
    FileFilterValues filter;
    filter.SetShow(TypeGroup::kPdf, true);  // ticked but "Show all files" chosen
    EXPECT_TRUE(filter.Shows("b.jpg", false));
    EXPECT_EQ(filter.AcceptedExtensions(), kAllSupportedExtensions);

    FileFilterValues noneTicked;
    noneTicked.SetFilterType(FileFilterValues::kApplyCriteria);
    // Criteria chosen but no type ticked passes everything, even a name without a key.
    EXPECT_TRUE(noneTicked.Shows("nodot", false));
    EXPECT_EQ(noneTicked.AcceptedExtensions(), kAllSupportedExtensions);
}

TEST(FileFilterValuesTest, ProfileValuesOnlyWithASection)
{
    MemoryProfile profile;
    FileFilterValues unsaved;
    unsaved.SetFilterType(1);
    unsaved.SaveToProfile(profile);
    EXPECT_TRUE(profile.Entries("File Filter").empty());

    unsaved.LoadFromProfile(profile, "", "Criteria");
    EXPECT_EQ(unsaved.GetFilterType(), 1);  // nothing read, nothing remembered
    unsaved.SaveToProfile(profile);
    EXPECT_TRUE(profile.Entries("File Filter").empty());

    // Keys are the prefix, an underscore and the value name, read here with section "File Filter"
    // and prefix "Criteria".
    profile.WriteProfileInt("File Filter", "Criteria_FileFiltType", 1);
    profile.WriteProfileInt("File Filter", "Criteria_ShowJPG2KFile", 1);
    profile.WriteProfileInt("File Filter", "Criteria_ShowPDFFile", 1);
    FileFilterValues loaded;
    loaded.LoadFromProfile(profile, "File Filter", "Criteria");
    EXPECT_FALSE(loaded.IsShowAll());
    EXPECT_TRUE(loaded.GetShow(TypeGroup::kJp2));
    EXPECT_TRUE(loaded.GetShow(TypeGroup::kPdf));
    EXPECT_FALSE(loaded.GetShow(TypeGroup::kJpg));
    EXPECT_TRUE(loaded.GetAutoApply());  // missing value reads as 1

    loaded.SetAutoApply(false);
    loaded.SetShow(TypeGroup::kGif, true);
    loaded.SaveToProfile(profile);
    // The default given to each read is the opposite of the expected value, so a missing entry
    // would fail the check.
    EXPECT_EQ(profile.GetProfileInt("File Filter", "Criteria_FiltFileAutomatically", 1), 0);
    EXPECT_EQ(profile.GetProfileInt("File Filter", "Criteria_ShowGIFFile", 0), 1);
    EXPECT_EQ(profile.Entries("File Filter").size(), 9u);
}

}  // namespace
}  // namespace velmora
