/*
 * Holds the General page values behind a field table. Two destination folder pairs are kept, one
 * for each pane, and a focus callback picks which pair the getters, the dialog copy, commit and
 * restore use. The dialog copy holds only the focused pane's pair. At OK the name is checked
 * before the folder, and the folder's existence can be supplied beforehand through FolderFound, so
 * the check need not touch the disk.
 */
#include "settings/GeneralSettings.h"

#include <wx/filename.h>

#include "resources/ids.h"

namespace velmora {
namespace {
using ids::settings::general::kNameEdit;
using ids::settings::general::kPathEdit;
constexpr const char* kGeneralCaption = "General Settings";
// Linux refuses only the slash (and NUL, which cannot be typed) in a file name.
constexpr const char* kInvalidNameCharacters = "/";
}  // namespace

// With an empty callback, no pane counts as the build list, so the file-list pair is always used.
GeneralSettings::GeneralSettings(std::function<int()> focusedPane) : focusedPane_(std::move(focusedPane))
{
}

const std::vector<Field<GeneralValues>>& GeneralSettings::Fields() const
{
    using V = GeneralValues;
    static const std::vector<Field<V>> fields = {
        IntField<V>{"BuildMode", &V::buildMode, 0, 0, 1},
        IntField<V>{"DestinationPDFFileNameOptions", &V::nameOption, 0, 0, 1},
        TextField<V>{"DestinationPDFFileNameString", &V::name},
        IntField<V>{"DestinationPDFFilePathOptions", &V::pathOption, 0, 0, 1},
        IntField<V>{"DestinationPDFFilePathOptions_ForDragDropFileListInMainFrame", &V::buildListPathOption, 1, 0, 1},
        TextField<V>{"DestinationPDFFilePathString", &V::path},
        TextField<V>{"DestinationPDFFilePathString_ForDragDropFileListInMainFrame", &V::buildListPath},
        IntField<V>{"WhenDestinationPDFFileExistedOptions", &V::existingFileOption, 0, 0, 3},
        IntField<V>{"HideMainWindowWhenMinimized", &V::hideWhenMinimized, 0, 0, 1},
        IntField<V>{"SkipUnsupportedFile", &V::skipUnsupportedFile, 1, 0, 1},
        IntField<V>{"OpenPDFFileAutomatically", &V::openPdfAutomatically, 0, 0, 1},
        IntField<V>{"TurnPCOffAutomatically", &V::turnPcOffAutomatically, 0, 0, 1},
    };
    return fields;
}

bool GeneralSettings::IsBuildListFocused() const
{
    // The callback is asked on every call, so the answer follows the focus at that moment.
    return focusedPane_ && focusedPane_() == ids::pane::kBuildList;
}

int GeneralSettings::GetDestinationPDFFilePathOptions() const
{
    return IsBuildListFocused() ? committed_.buildListPathOption : committed_.pathOption;
}

wxString GeneralSettings::GetDestinationPDFFilePathString() const
{
    return IsBuildListFocused() ? committed_.buildListPath : committed_.path;
}

void GeneralSettings::PrepareDialogPath(const wxString& currentFolder)
{
    if (IsBuildListFocused()) {
        // The build list always builds into a set folder, so its dialog option is forced and its
        // stored option is not shown.
        edited_.pathOption = kSetFolderOption;
        // A folder filled in here goes straight into the committed values, before any OK.
        if (committed_.buildListPath.empty())
            committed_.buildListPath = currentFolder;
        edited_.path = committed_.buildListPath;
    } else {
        edited_.pathOption = committed_.pathOption;
        if (committed_.path.empty())
            committed_.path = currentFolder;
        edited_.path = committed_.path;
    }
}

// The dialog values hold one path pair: the pair of the pane that had the focus. A
// commit or a restore touches only that pair.
void GeneralSettings::CommitDialogValues()
{
    // The dialog copy's spare pair fields are unused copies, so both committed pairs are carried
    // over first. Only the focused pair is then replaced.
    GeneralValues next = edited_;
    next.pathOption = committed_.pathOption;
    next.path = committed_.path;
    next.buildListPathOption = committed_.buildListPathOption;
    next.buildListPath = committed_.buildListPath;
    if (IsBuildListFocused()) {
        // The build list's option is always stored as the set folder, whatever the dialog shows.
        next.buildListPathOption = kSetFolderOption;
        next.buildListPath = edited_.path;
    } else {
        next.pathOption = edited_.pathOption;
        next.path = edited_.path;
    }
    committed_ = next;
}

void GeneralSettings::RestoreDialogValues()
{
    GeneralValues shown = committed_;
    // This mirrors PrepareDialogPath without filling in an empty folder.
    shown.pathOption = IsBuildListFocused() ? kSetFolderOption : committed_.pathOption;
    shown.path = IsBuildListFocused() ? committed_.buildListPath : committed_.path;
    edited_ = shown;
}

bool GeneralSettings::IsValidFileName(const wxString& name)
{
    // An empty name passes this test; CheckDestinationFileName catches it on its own.
    return name.find_first_of(kInvalidNameCharacters) == wxString::npos;
}

CheckResult GeneralSettings::CheckDialogValues()
{
    // A failure stops the check here, so the folder is checked only when the name is acceptable.
    if (CheckResult failure = CheckDestinationFileName())
        return failure;
    return CheckDestinationFilePath();
}

CheckResult GeneralSettings::CheckDestinationFileName() const
{
    if (edited_.nameOption != kSetNameOption)
        return std::nullopt;
    if (edited_.name.empty())
        return ValidationFailure{"Please enter destination PDF file name.", kGeneralCaption, MessageIcon::Exclamation,
                                 kNameEdit};
    if (!IsValidFileName(edited_.name)) {
        wxString list;
        // The characters are joined with single spaces; with one character the list is just "/".
        for (const char* c = kInvalidNameCharacters; *c; ++c)
            list << (list.empty() ? "" : " ") << *c;
        return ValidationFailure{"File name can't include following characters:\n" + list, kGeneralCaption, MessageIcon::Stop,
                                 kNameEdit};
    }
    return std::nullopt;
}

wxString GeneralSettings::FolderToLookAt() const
{
    // No look is needed when the folder is not used, is empty, or when the name check fails first,
    // because the check at OK then stops before reaching the folder.
    if (edited_.pathOption != kSetFolderOption || edited_.path.empty() || CheckDestinationFileName())
        return wxString();
    return edited_.path;
}

void GeneralSettings::FolderFound(const wxString& folder, bool there)
{
    // The answer is kept with its path, so it stops applying once the path is edited.
    lookedAt_ = folder;
    lookedAtThere_ = there;
}

CheckResult GeneralSettings::CheckDestinationFilePath() const
{
    if (edited_.pathOption != kSetFolderOption)
        return std::nullopt;
    if (edited_.path.empty())
        return ValidationFailure{"Please set destination PDF file path.", kGeneralCaption, MessageIcon::Exclamation,
                                 kPathEdit};
    // The folder is taken as typed: trailing dots are part of a Linux name, so "out."
    // and "out" are different folders and neither may stand in for the other.
    const bool there =
        !lookedAt_.empty() && lookedAt_ == edited_.path ? lookedAtThere_ : wxFileName::DirExists(edited_.path);
    if (!there)
        return ValidationFailure{"Destination PDF file path is invalid.", kGeneralCaption, MessageIcon::Stop, kPathEdit};
    return std::nullopt;
}

}  // namespace velmora
