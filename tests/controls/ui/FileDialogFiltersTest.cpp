// The Add files dialogs list camera and scanner files whatever the case of their
// extension: each filter of the dialog about to show is asked, as the toolkit asks it,
// whether it lists a name.
#include <set>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include "filelists/ui/BuildListDialogs.h"
#include "filelists/ui/ToolListDialogs.h"

namespace {

using Names = std::set<wxString>;

// The filters of the dialog that list `name`.
Names FiltersShowing(wxFileDialog* dialog, const wxString& name)
{
    Names shown;
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog->GetHandle()));
    const wxScopedCharBuffer utf8 = name.utf8_str();
    for (GSList* item = filters; item; item = item->next) {
        auto* filter = GTK_FILE_FILTER(item->data);
        GtkFileFilterInfo info{};
        info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
        info.display_name = utf8.data();
        if (gtk_file_filter_filter(filter, &info))
            shown.insert(wxString::FromUTF8(gtk_file_filter_get_name(filter)).BeforeFirst('(').Trim());
    }
    g_slist_free(filters);
    return shown;
}

struct Case {
    const char* name;
    Names buildList;  // the build list's filters that show it
    Names toolList;   // the same for a PDF tool's list
};

TEST(FileDialogFiltersTest, AddFilesDialogsShowExtensionsInAnyCase)
{
    const Case cases[] = {
        {"A.JPG", {"All supported files", "Jpeg files"}, {}},
        {"b.Pdf", {"All supported files", "PDF files"}, {"PDF files"}},
        {"c.tiff", {"All supported files", "TIFF files"}, {}},
        {"D.TIF", {"All supported files", "TIFF files"}, {}},
    };
    // Each dialog is asked about every name as it is about to show, then cancelled.
    struct Asker : wxModalDialogHook {
        explicit Asker(const Case (&cases)[4]) : cases_(cases) { Register(); }
        ~Asker() override { Unregister(); }
        int Enter(wxDialog* dialog) override
        {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return wxID_NONE;
            for (const Case& c : cases_)
                seen->push_back(FiltersShowing(files, c.name));
            return wxID_CANCEL;
        }
        void Exit(wxDialog*) override {}
        const Case (&cases_)[4];
        std::vector<Names>* seen = nullptr;
    } asker(cases);
    std::vector<Names> buildList, toolList;
    asker.seen = &buildList;
    EXPECT_TRUE(WxBuildListDialogs().ChooseFiles(nullptr).empty());
    asker.seen = &toolList;
    EXPECT_TRUE(ToolListDialogs().ChooseFiles(nullptr).empty());
    ASSERT_EQ(buildList.size(), std::size(cases));
    ASSERT_EQ(toolList.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // "All files (*.*)" shows everything in the build list's dialog.
        Names expected = cases[i].buildList;
        expected.insert("All files");
        EXPECT_EQ(buildList[i], expected) << cases[i].name;
        EXPECT_EQ(toolList[i], cases[i].toolList) << cases[i].name;
    }
}

}  // namespace
