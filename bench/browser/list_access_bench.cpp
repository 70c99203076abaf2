// One list of 100,000 rows in eleven columns, the right-hand list's Details layout, shown
// two ways: the program's self-drawn virtual list with its own accessible objects, and
// the toolkit's native list (wxDataViewCtrl over a virtual model, a GtkTreeView). For
// each: the time to fill and show it, to scroll through it, and what a screen reader
// reads of it (the accessible objects the toolkit hands the accessibility bus, asked in
// the process as the bus asks them): the role, the counts, a row's cells with their
// headers, far rows by index, the selection. Runs on a display (bench/list-access.sh).
//   bench_list_access [rows]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/wx.h>

#include "browser/RightListColumns.h"
#include "controls/ui/access/WidgetAccessible.h"
#include "filelists/ui/FileListCtrlBase.h"

namespace {

double Now()
{
    // Seconds on the steady clock, whose starting point means nothing by itself, so only
    // differences between two readings are used.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The processor time of the whole process, all threads together, so it also counts GTK's and the
// accessibility code's work during a step.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double PeakMegabytes()
{
    // VmHWM is the peak resident size in kB, and dividing by 1024 gives MB; it never falls, and 0
    // means the line was not found.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void Drain()
{
    // There must be an active loop, which is why OnInit defers Run with CallAfter rather than
    // calling it at once.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // Idle handlers can post new events, so the outer loop repeats until a pass dispatches nothing
    // and ProcessIdle asks for no more.
    do {
        while (loop->Pending())
            loop->Dispatch();
    } while (loop->ProcessIdle() || loop->Pending());
}

// Frames the toolkit has painted: a change counts as shown once the next one is done.
int g_paints = 0;

void CountPaints(wxWindow* frame)
{
    // The frame clock exists only once the frame is realized, so callers call this after Show and
    // Drain; the unary plus turns the lambda into the plain function pointer G_CALLBACK needs.
    GdkFrameClock* clock = gtk_widget_get_frame_clock(frame->GetHandle());
    g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer) { ++g_paints; }), nullptr);
}

// Runs the events until the window has painted what changed (at most two seconds).
void Painted()
{
    // A change counts as painted when g_paints passes this value, meaning one whole frame was
    // painted after the change was made.
    const int before = g_paints;
    const double end = Now() + 2;
    Drain();
    // Waits without spinning, so that the CPU time is the lists' own; a tick wakes the
    // wait now and then to check the time.
    const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    // g_main_context_iteration blocks until some source fires; without the 10 ms tick a window
    // that never paints would block here past the two-second end.
    while (g_paints == before && Now() < end) {
        g_main_context_iteration(nullptr, TRUE);
        Drain();
    }
    g_source_remove(tick);
}

// The same texts for both lists, made when asked.
wxString Cell(unsigned row, unsigned column)
{
    // Any column without a case here, such as the remaining ones of the eleven, reads empty in
    // both lists. For row 42 the name is "document000042.pdf" and the size "42.42 KB".
    switch (column) {
    case velmora::kRightName: return wxString::Format("document%06u.pdf", row);
    case velmora::kRightSize: return wxString::Format("%u.%02u KB", row % 1000, row % 100);
    case velmora::kRightType: return "PDF document";
    case velmora::kRightModified: return wxString::Format("12/%02u/2026 10:%02u:%02u", row % 28 + 1, row % 60, row % 60);
    case velmora::kRightPdfPages: return wxString::Format("%u", row % 500 + 1);
    case velmora::kRightPdfSecurity: return "Unprotected";
    case velmora::kRightPdfTitle: return wxString::Format("Title %u", row);
    default: return wxString();
    }
}

class BenchRows : public velmora::ListRowSource {
public:
    // The self-drawn list asks for each cell's text while it paints, so only visible rows are ever
    // formatted.
    wxString GetCellText(int row, int column) override { return Cell(row, column); }
    int GetRowIcon(int) override { return -1; }
};

class OwnList : public velmora::FileListCtrlBase {
public:
    OwnList(wxWindow* parent, BenchRows* rows) : FileListCtrlBase(parent, wxID_ANY, wxLC_REPORT | wxLC_VIRTUAL, rows)
    {
        SetAccessibleName("Files");
    }
};

class VirtualRows : public wxDataViewVirtualListModel {
public:
    explicit VirtualRows(unsigned count) : wxDataViewVirtualListModel(count) {}
    // The native list asks through the model, again one visible cell at a time, so neither list
    // stores 100,000 rows of text.
    void GetValueByRow(wxVariant& value, unsigned row, unsigned column) const override { value = Cell(row, column); }
    // Refusing every edit fits the inert text columns Native appends.
    bool SetValueByRow(const wxVariant&, unsigned, unsigned) override { return false; }
};

// What a screen reader reads of a list, asked of its accessible object.
void Read(const char* way, AtkObject* list, int rows)
{
    const double start = Now();
    AtkStateSet* states = atk_object_ref_state_set(list);
    // A reader that sees the manages-descendants state asks for cells on demand instead of walking
    // every child, so the child count and this state together show how the list is exposed.
    printf("  %s: role %s, name \"%s\", %d children, manages descendants: %s\n", way,
           atk_role_get_name(atk_object_get_role(list)), atk_object_get_name(list) ? atk_object_get_name(list) : "",
           atk_object_get_n_accessible_children(list),
           atk_state_set_contains_state(states, ATK_STATE_MANAGES_DESCENDANTS) ? "yes" : "no");
    g_object_unref(states);
    // Without the table interface there are no headers or cells by index to read, so only the line
    // above is printed.
    if (!ATK_IS_TABLE(list)) {
        printf("  no table interface\n");
        return;
    }
    AtkTable* table = ATK_TABLE(list);
    const int columns = atk_table_get_n_columns(table);
    printf("  table: %d rows, %d columns; headers:", atk_table_get_n_rows(table), columns);
    for (int c = 0; c < columns; ++c)
        if (AtkObject* header = atk_table_get_column_header(table, c))
            printf(" \"%s\"", atk_object_get_name(header));
    printf("\n  row 1:");
    // Only the first four columns of row 1 are read; cells the table does not give are skipped,
    // not printed empty.
    for (int c = 0; c < 4; ++c)
        if (AtkObject* cell = atk_table_ref_at(table, 1, c)) {
            printf(" \"%s\" (%s)", atk_object_get_name(cell), atk_role_get_name(atk_object_get_role(cell)));
            g_object_unref(cell);
        }
    printf("\n  first read %.3f s\n", Now() - start);

    // Far rows by index, as a reader walking a table asks for them.
    std::mt19937 random(7);
    const double far = Now();
    int named = 0;
    for (int i = 0; i < 2000; ++i) {
        const int row = static_cast<int>(random() % static_cast<unsigned>(rows));
        if (AtkObject* cell = atk_table_ref_at(table, row, 0)) {
            const gchar* name = atk_object_get_name(cell);
            // A cell counts as right only when its UTF-8 name equals the text Cell makes for that
            // row's first column.
            named += name && wxString::FromUTF8(name) == Cell(static_cast<unsigned>(row), 0);
            g_object_unref(cell);
        }
    }
    printf("  2000 far rows' names: %.3f s, %d right\n", Now() - far, named);
}

class BenchApp : public wxApp {
public:
    bool OnInit() override
    {
        // A missing argument keeps 100,000 rows; a non-numeric one reads as 0.
        rows_ = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1].c_str())) : 100000;
        // Run is deferred until the main loop is running, because Drain and Painted need an active
        // event loop.
        CallAfter([this] { Run(); });
        return true;
    }

private:
    wxFrame* NewFrame(const char* title)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1000, 700));
        // The list is added to this sizer with proportion 1 and wxEXPAND, so it fills the whole
        // 1000 by 700 frame.
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        return frame;
    }

    void Own()
    {
        printf("Self-drawn list with our accessible objects:\n");
        BenchRows rows;
        wxFrame* frame = NewFrame("own list");
        auto* list = new OwnList(frame, &rows);
        for (const velmora::RightListColumnInfo& info : velmora::kRightListColumns)
            list->AppendColumn(info.heading, info.rightAligned ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, info.width);
        frame->GetSizer()->Add(list, 1, wxEXPAND);
        frame->Show();
        Drain();
        // The first Painted waits for the empty list's first frame, so the fill time that follows
        // does not include the window's own first paint.
        CountPaints(frame);
        Painted();
        double start = Now();
        double cpu = CpuSeconds();
        // The fill is only the new count, because this is a virtual list that asks for its texts
        // while painting.
        list->SetItemCount(rows_);
        Painted();
        printf("  fill and show %u rows: %.3f s (%.3f s CPU)\n", rows_, Now() - start, CpuSeconds() - cpu);
        start = Now();
        cpu = CpuSeconds();
        for (unsigned step = 1; step <= 100; ++step) {
            // Each step jumps a hundredth further, ending on the last row; for 100,000 rows step
            // 50 gives 99999 × 50 / 100 = 49999. The product is taken in unsigned long.
            list->EnsureVisible(static_cast<long>(static_cast<unsigned long>(rows_ - 1) * step / 100));
            Painted();
        }
        list->EnsureVisible(0);
        Painted();
        printf("  scroll to 100 places and back: %.3f s (%.3f s CPU)\n", Now() - start, CpuSeconds() - cpu);
        // Row rows_/2 is selected and focused so the selection read later has one known row,
        // document050000.pdf for 100,000 rows.
        list->SetItemState(rows_ / 2, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Drain();
        // The object read is the one GTK gives for the widget FocusWidgetOf returns for the list
        // area.
        AtkObject* object = gtk_widget_get_accessible(velmora::access::FocusWidgetOf(list->ListArea()));
        Read("read", object, static_cast<int>(rows_));
        if (ATK_IS_SELECTION(object) && atk_selection_get_selection_count(ATK_SELECTION(object)) > 0) {
            AtkObject* chosen = atk_selection_ref_selection(ATK_SELECTION(object), 0);
            printf("  selection: \"%s\"\n", chosen ? atk_object_get_name(chosen) : "");
            if (chosen)
                g_object_unref(chosen);
        }
        // Destroy only schedules the deletion; the Drain that follows runs it before the next list
        // is made.
        frame->Destroy();
        Drain();
    }

    void Native()
    {
        printf("Native list (wxDataViewCtrl, virtual model):\n");
        wxFrame* frame = NewFrame("native list");
        auto* list = new wxDataViewCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDV_MULTIPLE);
        // The model starts empty so the timed fill below is only the Reset to rows_ rows.
        wxObjectDataPtr<VirtualRows> model(new VirtualRows(0));
        list->AssociateModel(model.get());
        int column = 0;
        for (const velmora::RightListColumnInfo& info : velmora::kRightListColumns)
            list->AppendTextColumn(info.heading, static_cast<unsigned>(column++), wxDATAVIEW_CELL_INERT, info.width,
                                   info.rightAligned ? wxALIGN_RIGHT : wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE);
        frame->GetSizer()->Add(list, 1, wxEXPAND);
        frame->Show();
        Drain();
        CountPaints(frame);
        Painted();
        double start = Now();
        double cpu = CpuSeconds();
        model->Reset(rows_);
        Painted();
        printf("  fill and show %u rows: %.3f s (%.3f s CPU)\n", rows_, Now() - start, CpuSeconds() - cpu);
        start = Now();
        cpu = CpuSeconds();
        for (unsigned step = 1; step <= 100; ++step) {
            // GetItem turns a row index into the item the control takes, so the native list
            // scrolls to the same rows as the self-drawn one.
            list->EnsureVisible(model->GetItem((rows_ - 1) * step / 100));
            Painted();
        }
        list->EnsureVisible(model->GetItem(0));
        Painted();
        printf("  scroll to 100 places and back: %.3f s (%.3f s CPU)\n", Now() - start, CpuSeconds() - cpu);
        list->Select(model->GetItem(rows_ / 2));
        Drain();
        // The tree view inside the control is the widget a reader meets, so its accessible object
        // is the one read.
        AtkObject* object = gtk_widget_get_accessible(list->GtkGetTreeView());
        Read("read", object, static_cast<int>(rows_));
        // Only the count is printed here, because the selected child's name is not asked of the
        // native list.
        if (ATK_IS_SELECTION(object))
            printf("  selection: %d selected\n", atk_selection_get_selection_count(ATK_SELECTION(object)));
        frame->Destroy();
        Drain();
    }

    void Run()
    {
        Own();
        // VmHWM never falls, so the second figure is the larger of the two lists' peaks; the
        // native list's own peak shows only when it exceeds the self-drawn one's.
        printf("peak memory so far %.1f MB\n", PeakMegabytes());
        Native();
        printf("peak memory %.1f MB\n", PeakMegabytes());
        ExitMainLoop();
    }

    unsigned rows_ = 100000;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    // Unbuffered output makes each result line appear as soon as it is printed, even if a later
    // step hangs or crashes.
    setvbuf(stdout, nullptr, _IONBF, 0);
    wxDISABLE_DEBUG_SUPPORT();
    // wxEntry starts the application registered by wxIMPLEMENT_APP_NO_MAIN above, and this main
    // supplies the entry point that macro leaves out.
    return wxEntry(argc, argv);
}
