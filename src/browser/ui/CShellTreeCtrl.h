// The folder tree of the desktop: the desktop folder is the single root; its children
// are the computer (the mounted file systems a file manager shows) and the desktop's
// own subfolders; below a mount or folder come its subfolders, by name. Children are
// taken from what was read beforehand beside the window (the way to a folder the tree
// walks to), else read beside the window when an item is first expanded.
#pragma once
#include <map>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "browser/Subfolders.h"
#include "browser/ui/CWaitingTreeCtrl.h"
#include "platform/Shell.h"
#include "platform/ui/WindowReadings.h"

// What a tree item stands for.
class ShellTreeItemData : public wxTreeItemData {
public:
    enum Kind { kDesktop, kComputer, kMount, kFolder };
    // Fill flags: bit 0 lists files too, bit 1 lists hidden folders (names with ".").
    static constexpr int kWithFiles = 1;
    static constexpr int kWithHidden = 2;

    ShellTreeItemData(Kind kind, const wxString& path, int fillFlags)
        : kind_(kind), path_(path), fillFlags_(fillFlags)
    {
    }
    Kind GetKind() const { return kind_; }
    // The file-system path; empty for the computer.
    const wxString& GetPath() const { return path_; }
    void SetPath(const wxString& path) { path_ = path; }
    int GetFillFlags() const { return fillFlags_; }

private:
    Kind kind_;
    wxString path_;
    int fillFlags_;
};

class CShellTreeCtrl : public CWaitingTreeCtrl {
public:
    static constexpr const char* kComputerFolderName = "Computer";

    CShellTreeCtrl(wxWindow* parent, wxWindowID id, long style, velmora::Shell* shell);
    ~CShellTreeCtrl() override;

    // Inserts the desktop as the only root item (the home folder when the shell names no
    // desktop folder; UsePreRead puts the home folder when the desktop is not there);
    // it is filled when first expanded.
    void InsertDesktopRoot(int fillFlags);
    // What fills take instead of reading, until ForgetPreRead: the root's folder, the
    // mounts and the subfolders of some folders (by path without a trailing slash; the
    // desktop's folder may stand again as a mount).
    void UsePreRead(const wxString& rootFolder, std::vector<velmora::MountInfo> mounts,
                    std::map<wxString, velmora::SubfolderList> subfolders);
    // Fills read the file system again.
    void ForgetPreRead();
    const ShellTreeItemData* GetItemRecord(const wxTreeItemId& item) const;
    // The item's file-system path; empty for the computer and items without a record.
    wxString GetItemPath(const wxTreeItemId& item) const;
    bool IsComputerItem(const wxTreeItemId& item) const;
    // The display name of the computer folder.
    static wxString GetComputerFolderName() { return kComputerFolderName; }
    velmora::Shell* GetShell() const { return shell_; }
    // Whether the item's children are being read beside the window.
    bool IsReading(const wxTreeItemId& item) const;

protected:
    Filled FillItem(const wxTreeItemId& item) override;

private:
    // An item's children as read: a folder's subfolders, or the computer's mounts.
    struct Children {
        velmora::SubfolderList subfolders;
        std::vector<velmora::MountInfo> mounts;
    };
    Filled StartReading(const wxTreeItemId& item, const ShellTreeItemData& record);
    Filled InsertChildren(const wxTreeItemId& item, const Children& children);
    void OnItemDeleted(wxTreeEvent& event);
    wxTreeItemId InsertItem(const wxTreeItemId& parent, const wxString& text, ShellTreeItemData* data,
                            bool hasChildren, bool hidden);
    int IconOf(const wxString& iconName);

    velmora::Shell* shell_;
    std::optional<std::vector<velmora::MountInfo>> preReadMounts_;
    std::map<wxString, velmora::SubfolderList> preRead_;
    wxImageList* images_ = nullptr;
    std::map<wxString, int> iconIndices_;
    // The readings of items' children under way, by item.
    std::map<void*, unsigned> readings_;
    velmora::WindowReadings reader_;
};
