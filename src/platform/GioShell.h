// The shell services on GIO (content types, default applications, trash, Unix mounts)
// and statvfs.
#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/Shell.h"

namespace velmora {

class GioShell : public Shell {
public:
    wxString GetTypeName(const wxString& path) const override;
    wxString GetIconName(const wxString& path) const override;
    ListedType GetListedType(const wxString& path, bool isFolder) const override;
    bool OpenWithDefaultApplication(const wxString& path, wxString* error) override;
    TrashOutcome MoveToTrash(const wxString& path, wxString* error) override;
    std::vector<MountInfo> ListMounts() const override;
    bool ReadMountSpace(MountInfo& mount) const override;
    std::optional<std::uint64_t> GetFreeBytes(const wxString& folder) const override;
    wxString GetMountPoint(const wxString& path) const override;
    wxString GetSpecialFolder(SpecialFolder folder) const override;

private:
    // The listed description and icon of each content type asked for so far.
    mutable std::mutex listedTypesMutex_;
    mutable std::map<std::string, ListedType> listedTypes_;
};

}  // namespace velmora
