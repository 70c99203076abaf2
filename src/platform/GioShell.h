// The shell services on GIO (content types, default applications, trash, Unix mounts)
// and statvfs.
#pragma once
#include "platform/Shell.h"

namespace velmora {

class GioShell : public Shell {
public:
    wxString GetTypeName(const wxString& path) const override;
    wxString GetIconName(const wxString& path) const override;
    ListedType GetListedType(const wxString& path, bool isFolder) const override;
    bool OpenWithDefaultApplication(const wxString& path, wxString* error) override;
    TrashOutcome MoveToTrash(const wxString& path, wxString* error) override;
    std::vector<MountInfo> GetMounts() const override;
    std::optional<std::uint64_t> GetFreeBytes(const wxString& folder) const override;
    wxString GetMountPoint(const wxString& path) const override;
    wxString GetSpecialFolder(SpecialFolder folder) const override;
};

}  // namespace velmora
