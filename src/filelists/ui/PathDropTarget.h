// A drop target that hands the dropped files and folders on, as paths.
#pragma once
#include <functional>
#include <vector>

#include <wx/dnd.h>

namespace velmora {

class PathDropTarget : public wxFileDropTarget {
public:
    using Handler = std::function<void(const std::vector<wxString>&)>;
    explicit PathDropTarget(Handler handler) : handler_(std::move(handler)) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override
    {
        handler_(std::vector<wxString>(paths.begin(), paths.end()));
        return true;
    }

private:
    Handler handler_;
};

}  // namespace velmora
