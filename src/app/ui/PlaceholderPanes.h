// Stand-ins for the folder browser's panes (folder tree, right-hand file list,
// address bar) until they are built: they hold the panes' places in the window and
// answer what the main window asks of them. The right-hand list's stand-in serves
// the build list as the build source, as the real list's build-source adaptor will.
#pragma once
#include <wx/panel.h>

#include "app/ui/CMainStatusBar.h"
#include "engine/BuildSource.h"

class CDragDropFileListView;
class wxComboBox;

class PlaceholderTreeView : public wxPanel {
public:
    explicit PlaceholderTreeView(wxWindow* parent);
};

class PlaceholderRightFileList : public wxPanel, public velmora::BuildSource, public StatusTotalsSource {
public:
    explicit PlaceholderRightFileList(wxWindow* parent);

    void SetBuildFromDragDropList(bool fromBuildList) { fromBuildList_ = fromBuildList; }
    bool IsBuildFromDragDropList() const { return fromBuildList_; }
    void SetDragDropListView(CDragDropFileListView* view) { buildList_ = view; }
    // Its list's own focus flag.
    bool HasFocus() const { return false; }
    void SetDragSource(bool) {}

    // BuildSource
    velmora::SourceItem GetBuildItem(int index) const override;
    int GetFileCount() const override;
    int GetSelectedCount() const override;
    std::vector<int> GetAllBuildIndices() const override;
    std::vector<int> GetSelectedBuildIndices() const override;
    int GetShellListCount() const override { return 0; }
    std::vector<int> GetShellListIndices() const override { return {}; }
    int GetRecursiveItemCount() const override { return 0; }
    std::vector<int> GetRecursiveIndicesForAll() const override { return {}; }
    std::vector<int> GetRecursiveIndicesForSelection() const override { return {}; }
    void FreeRecursiveItems() override {}
    wxString GetAcceptedExtensions() const override;
    // No folder is shown yet (the computer folder).
    wxString GetCurrentFolder() const override { return wxString(); }
    void Refresh() override {}

    // StatusTotalsSource
    wxString GetTotalSizeText() const override;
    wxString GetSelectedSizeText() const override;

private:
    const CDragDropFileListView* Source() const { return fromBuildList_ ? buildList_ : nullptr; }

    CDragDropFileListView* buildList_ = nullptr;
    bool fromBuildList_ = false;
};

// The address bar band: the "Address" label and the location combo.
class PlaceholderAddressBar : public wxPanel {
public:
    static constexpr int kLabelId = 1064;
    static constexpr int kComboId = 1062;

    explicit PlaceholderAddressBar(wxWindow* parent);
    wxComboBox* GetCombo() const { return combo_; }

private:
    wxComboBox* combo_;
};
