// The columns of the build list and the tools' lists take their default widths from the
// font they are drawn with: every header, a size in bytes and a date with its time fit
// their columns. The same test runs again at 1.5 times the text size
// (GDK_DPI_SCALE=1.5, tests/CMakeLists.txt), where pixel widths alone cut them.
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <ctime>

#include "../StoreFixture.h"
#include "filelists/BuildListSort.h"
#include "filelists/ui/BuildListDialogs.h"
#include "filelists/ui/CDragDropFileListCtrl.h"
#include "filelists/ui/CDragDropFileListView.h"
#include "filelists/ui/FileListVariant.h"
#include "resources/ids.h"
#include "support/ui/ListAdds.h"

namespace {

using velmora::test::CountingShell;
using velmora::test::MakeFile;
using velmora::test::TempDir;

// Late in the year and the day: the widest date and time the local format gives.
long LateLocalTime()
{
    std::tm late{};
    late.tm_year = 2026 - 1900;
    late.tm_mon = 11;
    late.tm_mday = 28;
    late.tm_hour = 22;
    late.tm_min = 58;
    late.tm_sec = 58;
    late.tm_isdst = -1;
    return static_cast<long>(std::mktime(&late));
}

// A header is drawn with a margin on each side and the sort arrow beside its text; a
// cell's text is cut 8 pixels before the column's edge, after the row's icon.
constexpr int kHeaderRoom = 24;
constexpr int kCellRoom = 8;

struct ListCase {
    const char* name;
    velmora::FileListVariant variant;
};

TEST(ColumnWidths, EveryHeaderASizeAndADateWithItsTimeFitTheirColumns)
{
    TempDir dir;
    const wxString file = MakeFile(dir.path() / "report.pdf", 1023, LateLocalTime());
    CountingShell shell;
    const ListCase lists[] = {
        {"build list", velmora::BuildListVariant()},
        {"merger's list", velmora::ToolListVariant(ids::tools::kMergerListCtrl)},
        {"finder's results", velmora::FinderResultsVariant()},
        {"finder's folders", velmora::FinderFolderListVariant()},
    };
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.name);
        auto* frame = new wxFrame(nullptr, wxID_ANY, list.name, wxDefaultPosition, wxSize(900, 400));
        auto* view = new CDragDropFileListView(frame, nullptr, nullptr, &shell, nullptr, list.variant);
        frame->Show();
        ASSERT_TRUE(velmora::test::DropOnList(view, {file}));
        wxYield();
        wxListCtrl* control = view->GetListCtrl();
        for (int column = 0; column < control->GetColumnCount(); ++column) {
            wxListItem header;
            header.SetMask(wxLIST_MASK_TEXT);
            control->GetColumn(column, header);
            const int width = control->GetColumnWidth(column);
            EXPECT_LE(control->GetTextExtent(header.GetText()).GetWidth() + kHeaderRoom, width) << header.GetText();
            const int shown = list.variant.columns[static_cast<size_t>(column)].storeColumn;
            if (control->GetItemCount() == 1 && (shown == velmora::kColumnSize || shown == velmora::kColumnLastModified)) {
                const wxString cell = control->GetItemText(0, column);
                EXPECT_FALSE(cell.empty()) << header.GetText();
                EXPECT_LE(control->GetTextExtent(cell).GetWidth() + kCellRoom, width) << cell;
            }
        }
        frame->Destroy();
        wxYield();
    }
}

}  // namespace
