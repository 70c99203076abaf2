/*
 * Adapts the right-hand list to the engine's BuildSource by switching among its possible sources.
 * For a record, a request in shell-list mode wins, then the drag-and-drop list when it is chosen
 * and set, then recursive items, then the folder listing. Counts, index lists and sizes consult
 * only the build list or the listing. Freeing recursive items and refreshing run on the
 * user-interface thread through uiPost_, or directly when none is set.
 */
#include "browser/RightListBuildSource.h"

#include <algorithm>

#include "browser/BrowserPaths.h"
#include "platform/ByteSize.h"

namespace velmora {

RightListBuildSource::RightListBuildSource(FolderListing& listing, const RowSelection& selection,
                                           CBuildingDlg& request)
    : listing_(listing), selection_(selection), request_(request)
{
}

const FileListItem& RightListBuildSource::GetBuildRecord(int index) const
{
    // In shell-list mode the index goes to the request dialog's items, and every branch below is
    // then ignored.
    if (shellList_)
        return *request_.GetItem(index);
    if (BuildListIsSource())
        return buildList_->GetRow(index);
    if (recursive_)
        return (*recursive_)[static_cast<size_t>(index)];
    return listing_.GetItem(index);
}

SourceItem RightListBuildSource::GetBuildItem(int index) const
{
    const FileListItem& record = GetBuildRecord(index);
    SourceItem item;
    item.fullPath = record.FullPath();
    item.fileName = record.name;
    // Negative sizes count as zero, so the unsigned size never wraps.
    item.size = static_cast<std::uint64_t>(std::max<std::int64_t>(record.size, 0));
    item.rotation = record.Rotation();
    return item;
}

int RightListBuildSource::GetFileCount() const
{
    if (BuildListIsSource())
        return buildList_->GetRowCount();
    return listing_.GetFileTotals().files;
}

int RightListBuildSource::GetSelectedCount() const
{
    return static_cast<int>(GetSelectedBuildIndices().size());
}

std::vector<int> RightListBuildSource::GetAllBuildIndices() const
{
    if (BuildListIsSource()) {
        // A negative row count gives an empty list; otherwise the indices are 0 to count-1, so 3
        // rows give {0,1,2}.
        std::vector<int> all(static_cast<size_t>(std::max(buildList_->GetRowCount(), 0)));
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        return all;
    }
    return listing_.GetFileRows();
}

std::vector<int> RightListBuildSource::GetSelectedBuildIndices() const
{
    if (BuildListIsSource())
        return buildList_->GetSelectedRows();
    // The listing turns the selected rows into the build's file rows.
    return listing_.GetSelectedFileRows(selection_.GetSelectedRows());
}

int RightListBuildSource::GetRecursiveItemCount() const
{
    return recursive_ ? static_cast<int>(recursive_->size()) : 0;
}

std::vector<int> RightListBuildSource::GetRecursiveIndicesForAll() const
{
    std::vector<int> all(static_cast<size_t>(GetRecursiveItemCount()));
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    return all;
}

void RightListBuildSource::OnUiThread(std::function<void()> work)
{
    // Without a poster the work runs at once on the calling thread.
    if (uiPost_)
        uiPost_(std::move(work));
    else
        work();
}

void RightListBuildSource::FreeRecursiveItems()
{
    // The reset is posted, so recursive_ stays set, and HasRecursiveItems true, until the
    // user-interface thread runs it.
    OnUiThread([this] { recursive_.reset(); });
}

void RightListBuildSource::Refresh()
{
    OnUiThread([this] {
        if (refresh_)
            refresh_();
    });
}

wxString RightListBuildSource::GetAcceptedExtensions() const
{
    if (BuildListIsSource())
        return buildList_->GetAcceptedExtensions();
    return filter_.AcceptedExtensions();
}

wxString RightListBuildSource::GetCurrentFolder() const
{
    // A request's build happens without the list ever showing a folder: the request's
    // folder is where its files are.
    if (shellList_)
        return WithoutTrailingSlash(request_.GetCurrentFolder());
    return listing_.GetCurrentFolder();
}

std::uint64_t RightListBuildSource::GetTotalSize() const
{
    if (BuildListIsSource()) {
        std::uint64_t total = 0;
        for (int row = 0; row < buildList_->GetRowCount(); ++row)
            total += static_cast<std::uint64_t>(std::max<std::int64_t>(buildList_->GetRow(row).size, 0));
        return total;
    }
    return listing_.GetFileTotals().bytes;
}

wxString RightListBuildSource::GetTotalSizeText() const
{
    return FormatByteSize(GetTotalSize());
}

std::uint64_t RightListBuildSource::SizeOf(const std::vector<int>& indices) const
{
    // Outside the build list the listing sums the rows itself.
    if (!BuildListIsSource())
        return listing_.SizeOfRows(indices);
    std::uint64_t total = 0;
    for (int row : indices)
        total += static_cast<std::uint64_t>(std::max<std::int64_t>(buildList_->GetRow(row).size, 0));
    return total;
}

wxString RightListBuildSource::GetSizeText(const std::vector<int>& indices) const
{
    // An empty selection shows "0 bytes" without asking the listing or the build list.
    if (indices.empty())
        return "0 bytes";
    return FormatByteSize(SizeOf(indices));
}

}  // namespace velmora
