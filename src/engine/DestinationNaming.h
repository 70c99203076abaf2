// Names of output files and the policy for an output that already exists.
#pragma once
#include <optional>

#include <wx/string.h>

#include "engine/RunView.h"
#include "engine/SourceItem.h"
#include "settings/GeneralSettings.h"

namespace velmora {

// Path pieces. Folders come back with a trailing separator.
wxString GetFileNameOfPath(const wxString& path);
wxString RemoveExtension(const wxString& path);
wxString GetFolderOfPath(const wxString& path);
wxString WithTrailingSeparator(const wxString& folder);

// "<base without extension> (n).pdf"
wxString MakeNumberedPath(const wxString& base, int n);

// The folder a build writes into, read once from the General page's stored pathOption
// (0, 1).
enum class FolderOption { kShownFolder, kSetFolder };
constexpr FolderOption FolderOptionOf(int stored)
{
    return stored == 1 ? FolderOption::kSetFolder : FolderOption::kShownFolder;
}

// Where a build writes and under which name, and what it does when an output exists:
// the General page's choices as a run gathered them.
struct DestinationSettings {
    FolderOption folderOption = FolderOptionOf(GeneralValues{}.pathOption);
    wxString folder;
    int nameOption = GeneralValues{}.nameOption;  // 0 the source's name, 1 the set name
    wxString name;
    int existingFileOption = GeneralValues{}.existingFileOption;  // 0 rename, 1 overwrite, 2 skip, 3 ask
    bool operator==(const DestinationSettings&) const = default;
};

// What the build's naming depends on besides the source item.
struct BuildNamingContext {
    const DestinationSettings* destination = nullptr;
    bool recursive = false;
    bool shellInvoked = false;
    wxString currentFolder;  // the folder the file list shows
};

wxString GetBuildDestinationPath(const BuildNamingContext& context, const SourceItem& source,
                                 bool allInOne);
// The same with "_n" before ".pdf": one PDF per TIFF page, n counted from 0.
wxString GetTiffPageDestinationPath(const BuildNamingContext& context, const SourceItem& source,
                                    bool allInOne, int n);

// How a page tool names an output after its source, read once from the page's stored
// name mode (0, 1): the source's name, or the prefix and "_" before it.
enum class ToolNameMode { kSourceName, kPrefixed };
constexpr ToolNameMode ToolNameModeOf(int stored)
{
    return stored != 0 ? ToolNameMode::kPrefixed : ToolNameMode::kSourceName;
}

// The page tools' outputs: location + name part + suffix + ".pdf".
struct ToolNaming {
    wxString location;
    wxString prefix;
    ToolNameMode nameMode = ToolNameMode::kSourceName;
};
wxString GetToolNamePart(const ToolNaming& naming, const wxString& sourceFileName);
// The name a tool's output gets: location + name part + `suffix` + ".pdf".
wxString GetToolDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, const wxString& suffix);
wxString GetSplitterPartDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, int part);
wxString GetExtractorDestinationPath(const ToolNaming& naming, const wxString& sourceFileName);
wxString GetExtractorPageDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, int n);
wxString GetRemoverDestinationPath(const ToolNaming& naming, const wxString& sourceFileName);
wxString GetRemoverPageDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, int n);

// The build's policy for an existing destination: the run's answer once given, else
// the General page's option, where overwriting one of the run's PDF sources turns
// into asking (and the dialog then offers no overwrite).
int GetExistingFilePolicy(int runAnswer, int option, bool pdfAccepted, bool destinationIsSource);

// True when the two paths name the same existing file.
bool IsSameFile(const wxString& a, const wxString& b);
bool FileExists(const wxString& path);

// Checks a name typed into "Get New PDF File Name"; the message when it fails.
struct NameProblem {
    wxString text;
    MessageIcon icon;
};
std::optional<NameProblem> CheckNewPdfFileName(const wxString& name);
extern const wxString kNewNameCaption;

}  // namespace velmora
