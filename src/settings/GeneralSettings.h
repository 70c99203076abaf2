// The General page's values: build mode, destination name and folder (one folder for
// builds from the right-hand file list, one for the drag-and-drop build list), what a
// build does with an existing destination, and four after-build flags.
#pragma once
#include <functional>

#include "settings/TablePage.h"

namespace velmora {

struct GeneralValues {
    int buildMode = 0;               // 0 One to One, 1 All to One
    int nameOption = 0;              // 0 named after the source, 1 the set name
    wxString name;                   // without ".pdf"
    // In the dialog copy, pathOption/path hold the pair that applies to the pane that
    // had the focus; buildListPathOption/buildListPath there are unused copies.
    int pathOption = 0;              // right-hand file list: 0 beside the source, 1 set folder
    int buildListPathOption = 1;     // drag-and-drop build list
    wxString path;
    wxString buildListPath;
    int existingFileOption = 0;      // 0 auto rename, 1 overwrite, 2 skip, 3 ask for a name
    int hideWhenMinimized = 0;
    int skipUnsupportedFile = 1;
    int openPdfAutomatically = 0;
    int turnPcOffAutomatically = 0;
    bool operator==(const GeneralValues&) const = default;
};

class GeneralSettings : public TablePage<GeneralValues> {
public:
    // nameOption: named after the source, or the set name; pathOption: beside the
    // source, or the set folder.
    static constexpr int kSourceNameOption = 0, kSetNameOption = 1;
    static constexpr int kBesideSourceOption = 0, kSetFolderOption = 1;

    // `focusedPane` answers the FocusedPaneCode at the moment of the call.
    explicit GeneralSettings(std::function<int()> focusedPane = {});

    int GetBuildMode() const { return committed_.buildMode; }
    int GetDestinationPDFFileNameOptions() const { return committed_.nameOption; }
    wxString GetDestinationPDFFileNameString() const { return committed_.name; }
    int GetDestinationPDFFilePathOptions() const;
    wxString GetDestinationPDFFilePathString() const;
    int GetWhenDestinationPDFFileExistedOptions() const { return committed_.existingFileOption; }
    int GetHideMainWindowWhenMinimized() const { return committed_.hideWhenMinimized; }
    int GetSkipUnsupportedFile() const { return committed_.skipUnsupportedFile; }
    int GetOpenPDFFileAutomatically() const { return committed_.openPdfAutomatically; }
    int GetTurnPCOffAutomatically() const { return committed_.turnPcOffAutomatically; }

    // Overrides for one Explorer request: committed values only.
    void SetBuildMode(int mode) { committed_.buildMode = mode; }
    void SetDestinationPDFFileNameOptions(int option) { committed_.nameOption = option; }
    void SetDestinationPDFFileNameString(const wxString& name) { committed_.name = name; }
    // The right-hand file list's folder pair (a file manager request builds from there).
    int GetFileListPathOption() const { return committed_.pathOption; }
    wxString GetFileListPath() const { return committed_.path; }
    void SetFileListPath(int option, const wxString& path)
    {
        committed_.pathOption = option;
        committed_.path = path;
    }

    bool IsBuildListFocused() const;
    // As the page opens: puts the pair of the focused pane into the dialog values, and
    // an empty folder of that pane becomes `currentFolder` (committed at once).
    void PrepareDialogPath(const wxString& currentFolder);

    void CommitDialogValues() override;
    void RestoreDialogValues() override;

    static bool IsValidFileName(const wxString& name);

    // The named destination folder the check at OK needs looked at; empty when it needs
    // none. A window looks beside its thread and hands the answer over (FolderFound)
    // before the check, which then reads nothing itself.
    wxString FolderToLookAt() const;
    void FolderFound(const wxString& folder, bool there);

protected:
    const std::vector<Field<GeneralValues>>& Fields() const override;
    CheckResult CheckDialogValues() override;

private:
    CheckResult CheckDestinationFileName() const;
    CheckResult CheckDestinationFilePath() const;

    std::function<int()> focusedPane_;
    // The last look at a destination folder, by its path.
    wxString lookedAt_;
    bool lookedAtThere_ = false;
};

}  // namespace velmora
