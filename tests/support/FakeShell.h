// A shell for tests: answers from tables the test fills and records what was asked of
// it, without touching the desktop.
#pragma once
#include <map>

#include "platform/Shell.h"

namespace velmora {

class FakeShell : public Shell {
public:
    wxString GetTypeName(const wxString& path) const override;
    wxString GetIconName(const wxString& path) const override;
    bool OpenWithDefaultApplication(const wxString& path, wxString* error) override;
    TrashOutcome MoveToTrash(const wxString& path, wxString* error) override;
    // The table's mounts, their sizes given at once.
    std::vector<MountInfo> ListMounts() const override { return mounts; }
    bool ReadMountSpace(MountInfo& mount) const override;
    std::optional<std::uint64_t> GetFreeBytes(const wxString& folder) const override;
    wxString GetMountPoint(const wxString& path) const override;
    wxString GetSpecialFolder(SpecialFolder folder) const override;

    // ---- what the test sets
    std::map<wxString, wxString> typeNames;   // by lower-case extension ("pdf")
    std::vector<MountInfo> mounts;             // also the mount points by longest prefix
    std::optional<std::uint64_t> freeBytes;    // for every folder
    bool openSucceeds = true;
    TrashOutcome trashOutcome = TrashOutcome::Trashed;
    std::map<SpecialFolder, wxString> specialFolders;

    // ---- what the code under test did
    std::vector<wxString> opened;
    std::vector<wxString> trashed;
};

}  // namespace velmora
