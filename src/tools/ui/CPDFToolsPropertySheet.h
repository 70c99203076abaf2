// The "PDF Tools (Velmora PDF Manager)" sheet: the page tools (one tab per ToolKind, from
// the tools' rows, ToolSheetRow) and the document-information finder as the tabs of one
// modeless window.
// The main window owns one for the program's life and opens it on a tool's page by
// command; closing only hides it, so the pages keep their lists and fields. It can stay
// above other windows ("Always on top", kept in the profile), and gives that up while a
// page shows a modal window. Its lists' Add Files opens in the folder they last added
// files from, also in the next session (kept in the profile too).
#pragma once
#include <memory>
#include <vector>

#include <wx/dialog.h>

#include "tools/ToolSheetSettings.h"
#include "tools/ui/ToolPages.h"

class wxCheckBox;
class wxNotebook;
class CPDFToolsPDFDocInfoFinderAdvancedPropertyPage;

namespace velmora {
class FocusReturn;
}

namespace velmora {
class Profile;
}

class CPDFToolsPropertySheet : public wxDialog, public ToolSheetAccess {
public:
    // `profile` keeps the sheet's values; it and the services must outlive the sheet. The
    // window is made hidden; OpenOnPage shows it.
    CPDFToolsPropertySheet(wxWindow* parent, velmora::Profile* profile, const ToolPageServices& services);
    ~CPDFToolsPropertySheet() override;

    // Reads the sheet's values ("<prefix>_AlwaysOnTop", "<prefix>_AddFilesFolder") from
    // the section; nothing with an empty section. The main window passes
    // "PDFTools\General" and "General".
    void LoadSettings(const wxString& section, const wxString& prefix);
    // Writes them back where they were read; nothing before LoadSettings.
    void SaveSettings();
    int GetAlwaysOnTop() const { return values_.alwaysOnTop; }

    // Shows the sheet with the page of an opening command (ids::tools::kOpenMerger ...
    // kOpenFinder) active; other ids only show it.
    void OpenOnPage(int commandId);

    // The page of a tool.
    CToolPageBase* GetToolPage(velmora::ToolKind kind) const;
    CPDFToolsPDFFileMergerPropertyPage* GetFileMergerPage() const
    {
        return static_cast<CPDFToolsPDFFileMergerPropertyPage*>(GetToolPage(velmora::ToolKind::kMerger));
    }
    CPDFToolsPDFFileSplitterPropertyPage* GetFileSplitterPage() const
    {
        return static_cast<CPDFToolsPDFFileSplitterPropertyPage*>(GetToolPage(velmora::ToolKind::kSplitter));
    }
    CPDFToolsPDFPageExtractorPropertyPage* GetPageExtractorPage() const
    {
        return static_cast<CPDFToolsPDFPageExtractorPropertyPage*>(GetToolPage(velmora::ToolKind::kExtractor));
    }
    CPDFToolsPDFPageRemoverPropertyPage* GetPageRemoverPage() const
    {
        return static_cast<CPDFToolsPDFPageRemoverPropertyPage*>(GetToolPage(velmora::ToolKind::kRemover));
    }
    CPDFToolsPDFDocInfoFinderAdvancedPropertyPage* GetDocInfoFinderPage() const { return finder_; }
    wxNotebook* GetNotebook() const { return notebook_; }
    wxCheckBox* GetAlwaysOnTopBox() const { return alwaysOnTopBox_; }

    // ToolSheetAccess
    void BeginModalStep() override;
    void EndModalStep() override;
    // A page shows a modal window: a tool run, a search or an options dialog.
    bool IsInModalStep() const { return modalSteps_ > 0; }

private:
    void ApplyAlwaysOnTop();

    // The sheet's one list of its pages, in tab order: the page tools in ToolKind's order,
    // then the finder. The constructor, KeepInWorkArea and OpenOnPage read it.
    struct SheetPage {
        wxScrolledWindow* page;
        int openCommand;
        const char* caption;
    };

    velmora::Profile* profile_;
    ToolPageServices services_;
    wxNotebook* notebook_ = nullptr;
    std::vector<SheetPage> pages_;
    CPDFToolsPDFDocInfoFinderAdvancedPropertyPage* finder_ = nullptr;
    wxCheckBox* alwaysOnTopBox_ = nullptr;
    velmora::ToolSheetValues values_;  // its lists share the Add Files folder
    int modalSteps_ = 0;
    wxString section_;
    wxString prefix_;
    std::unique_ptr<velmora::FocusReturn> focusReturn_;
};
