// The source of every build, as the engine reads it through the right-hand file list:
// the file manager's request, the drag-and-drop build list, the files of recursive
// reading, or the rows of the right-hand list itself, in that order of precedence.
// Also the counts and sizes the status bar shows.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "browser/BuildListAccess.h"
#include "browser/CBuildingDlg.h"
#include "browser/FolderListing.h"
#include "engine/BuildSource.h"
#include "filelists/FileFilterValues.h"

namespace velmora {

class RightListBuildSource : public BuildSource {
public:
    // Hands work to the user-interface thread (the engine ends its runs from its own).
    using UiPost = std::function<void(std::function<void()>)>;

    RightListBuildSource(FolderListing& listing, const RowSelection& selection, CBuildingDlg& request);

    // ---- which source is current
    // Fixed for the process: set when the program was started for a request file.
    void SetShellListMode(bool on) { shellList_ = on; }
    // Set by the main window before each build; a click or key in the right-hand list
    // clears it.
    void SetBuildFromDragDropList(bool on) { fromBuildList_ = on; }
    void SetDragDropList(const BuildListAccess* list) { buildList_ = list; }

    // The right-hand list's filter as last confirmed: what its builds accept.
    void SetFilterSnapshot(const FileFilterValues& filter) { filter_ = filter; }
    const FileFilterValues& GetFilterSnapshot() const { return filter_; }

    void SetUiPost(UiPost post) { uiPost_ = std::move(post); }
    // What Refresh does on the user-interface thread.
    void SetRefreshAction(std::function<void()> refresh) { refresh_ = std::move(refresh); }

    // ---- recursive reading's items: present from a reading until the build frees them
    void SetRecursiveItems(std::vector<FileListItem> items) { recursive_ = std::move(items); }
    bool HasRecursiveItems() const { return recursive_.has_value(); }

    // ---- BuildSource
    SourceItem GetBuildItem(int index) const override;
    int GetFileCount() const override;
    int GetSelectedCount() const override;
    std::vector<int> GetAllBuildIndices() const override;
    std::vector<int> GetSelectedBuildIndices() const override;
    int GetShellListCount() const override { return request_.GetSelectedFileCount(); }
    std::vector<int> GetShellListIndices() const override { return request_.GetAllIndexList(nullptr); }
    SourceSequence* GetShellListSequence() const override { return shellList_ ? &request_ : nullptr; }
    int GetRecursiveItemCount() const override;
    std::vector<int> GetRecursiveIndicesForAll() const override;
    std::vector<int> GetRecursiveIndicesForSelection() const override { return GetRecursiveIndicesForAll(); }
    void FreeRecursiveItems() override;
    wxString GetAcceptedExtensions() const override;
    wxString GetCurrentFolder() const override;
    void Refresh() override;

    // ---- the record behind a build index, and the status bar's figures
    const FileListItem& GetBuildRecord(int index) const;
    std::uint64_t GetTotalSize() const;
    wxString GetTotalSizeText() const;
    // The bytes of these build indices as the status bar shows them ("0 bytes" for
    // none). Finding the selection looks along the rows: who shows its count and its
    // size reads it once (GetSelectedBuildIndices) and hands it here.
    wxString GetSizeText(const std::vector<int>& indices) const;
    // Rows of the right-hand list that are PDF files (the Search PDF dialog's candidates).
    IndexList GetPdfFileIndices() const { return listing_.GetPdfFileRows(); }

private:
    bool BuildListIsSource() const { return fromBuildList_ && buildList_ != nullptr; }
    std::uint64_t SizeOf(const std::vector<int>& indices) const;
    void OnUiThread(std::function<void()> work);

    FolderListing& listing_;
    const RowSelection& selection_;
    CBuildingDlg& request_;
    bool shellList_ = false;
    bool fromBuildList_ = false;
    const BuildListAccess* buildList_ = nullptr;
    FileFilterValues filter_;
    std::optional<std::vector<FileListItem>> recursive_;
    UiPost uiPost_;
    std::function<void()> refresh_;
};

}  // namespace velmora
