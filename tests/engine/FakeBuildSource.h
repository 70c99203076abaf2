// A build source over files the test (or benchmark) lists; the file manager's request
// list, recursive reading and the selection answer from the same items.
#pragma once
#include <filesystem>
#include <vector>

#include "engine/BuildSource.h"
#include "platform/NativePath.h"

namespace velmora::test {

inline wxString Wx(const std::filesystem::path& path) { return FromNativePath(path.string()); }

class FakeBuildSource : public BuildSource {
public:
    // Adds a listed file; its size is read from disk unless given.
    void Add(const std::filesystem::path& path, bool selected = true, const wxString& rotation = "0",
             long long size = -1)
    {
        SourceItem item;
        item.fullPath = Wx(path);
        item.fileName = Wx(path.filename());
        std::error_code error;
        item.size = size >= 0 ? static_cast<std::uint64_t>(size) : std::filesystem::file_size(path, error);
        item.rotation = rotation;
        if (selected)
            selected_.push_back(static_cast<int>(items_.size()));
        items_.push_back(item);
        if (currentFolder.empty())
            currentFolder = Wx(path.parent_path());
    }

    SourceItem GetBuildItem(int index) const override { return items_.at(static_cast<std::size_t>(index)); }
    int GetFileCount() const override { return static_cast<int>(items_.size()); }
    int GetSelectedCount() const override { return static_cast<int>(selected_.size()); }
    std::vector<int> GetAllBuildIndices() const override
    {
        std::vector<int> all;
        for (std::size_t i = 0; i < items_.size(); ++i)
            all.push_back(static_cast<int>(i));
        return all;
    }
    std::vector<int> GetSelectedBuildIndices() const override { return selected_; }
    int GetShellListCount() const override { return shell ? GetFileCount() : 0; }
    std::vector<int> GetShellListIndices() const override { return GetAllBuildIndices(); }
    SourceSequence* GetShellListSequence() const override { return sequence; }
    int GetRecursiveItemCount() const override { return GetFileCount(); }
    std::vector<int> GetRecursiveIndicesForAll() const override { return GetAllBuildIndices(); }
    std::vector<int> GetRecursiveIndicesForSelection() const override { return GetAllBuildIndices(); }
    void FreeRecursiveItems() override { ++freedRecursive; }
    wxString GetAcceptedExtensions() const override { return accepted; }
    wxString GetCurrentFolder() const override { return currentFolder; }
    void Refresh() override { ++refreshes; }

    wxString accepted = GetAllSupportedExtensions();
    wxString currentFolder;
    bool shell = false;
    // The file manager's list as a sequence, which then stands in for the items above.
    SourceSequence* sequence = nullptr;
    int refreshes = 0;
    int freedRecursive = 0;

private:
    std::vector<SourceItem> items_;
    std::vector<int> selected_;
};

}  // namespace velmora::test
