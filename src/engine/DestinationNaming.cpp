/*
 * Builds output paths from '/'-separated wxString paths and decides what happens to an output that
 * already exists. Build outputs join a folder (the set folder, the source's own folder or the
 * shown folder) to a name (the set name, the source's name, or both joined by '_'). Page-tool
 * outputs join the tool's location, a name part, a suffix and ".pdf". Existence and identity
 * checks go through std::filesystem on the native form of the path, and any filesystem error is
 * turned into false.
 */
#include "engine/DestinationNaming.h"
#include "platform/NativePath.h"

#include <filesystem>
#include <system_error>

namespace velmora {

namespace {
// Every filesystem query goes through the native form of the path.
std::filesystem::path FsPath(const wxString& path) { return std::filesystem::path(ToNativePath(path)); }
}  // namespace

const wxString kNewNameCaption = "Get New PDF File Name";

wxString GetFileNameOfPath(const wxString& path)
{
    // Searches from the end, so "a/b.png" gives "b.png"; a path without '/' is a bare name and
    // comes back whole.
    const int slash = path.Find('/', true);
    return slash == wxNOT_FOUND ? path : path.Mid(slash + 1);
}

wxString RemoveExtension(const wxString& path)
{
    // A dot before the last slash belongs to a folder: "dir.v2/file" has dot 3 < slash 6 and stays
    // whole, while "dir/file.tar.gz" loses only ".gz"; without a slash, slash is -1 and any dot
    // counts.
    const int slash = path.Find('/', true);
    const int dot = path.Find('.', true);
    if (dot == wxNOT_FOUND || dot < slash)
        return path;
    return path.Left(dot);
}

wxString GetFolderOfPath(const wxString& path)
{
    // Keeps the slash, so "a/b.png" gives "a/"; a bare name has no folder and gives an empty
    // string.
    const int slash = path.Find('/', true);
    return slash == wxNOT_FOUND ? wxString() : path.Left(slash + 1);
}

wxString WithTrailingSeparator(const wxString& folder)
{
    return folder.EndsWith("/") ? folder : folder + "/";
}

wxString MakeNumberedPath(const wxString& base, int n)
{
    // Whatever extension the base had is replaced: "out/report.pdf" and 2 give "out/report
    // (2).pdf".
    return wxString::Format("%s (%d).pdf", RemoveExtension(base), n);
}

namespace {

wxString DestinationName(const BuildNamingContext& context, const SourceItem& source, bool allInOne)
{
    const DestinationSettings& destination = *context.destination;
    // All in One uses the set name alone; otherwise the source's name without extension is used,
    // with the set name and '_' before it for kSetNameOption, so "Scan" and "p1.jpg" give
    // "Scan_p1".
    if (allInOne)
        return destination.name;
    const wxString own = RemoveExtension(source.fileName);
    if (destination.nameOption == GeneralSettings::kSetNameOption)
        return destination.name + "_" + own;
    return own;
}

wxString DestinationFolder(const BuildNamingContext& context, const SourceItem& source, bool allInOne)
{
    const DestinationSettings& destination = *context.destination;
    if (destination.folderOption == FolderOption::kSetFolder)
        return destination.folder;
    // A set folder wins. Otherwise All in One writes beside the source only when shell-invoked,
    // one-per-source builds also when recursive, and every other case uses the shown folder.
    const bool besideSource = allInOne ? context.shellInvoked : (context.recursive || context.shellInvoked);
    return besideSource ? GetFolderOfPath(source.fullPath) : context.currentFolder;
}

}  // namespace

wxString GetBuildDestinationPath(const BuildNamingContext& context, const SourceItem& source, bool allInOne)
{
    // The folder always gets a trailing '/', so a set folder stored without one still joins the
    // name correctly.
    return WithTrailingSeparator(DestinationFolder(context, source, allInOne)) +
           DestinationName(context, source, allInOne) + ".pdf";
}

wxString GetTiffPageDestinationPath(const BuildNamingContext& context, const SourceItem& source,
                                    bool allInOne, int n)
{
    // n is written as given, so TIFF page 0 gives "name_0.pdf".
    return WithTrailingSeparator(DestinationFolder(context, source, allInOne)) +
           DestinationName(context, source, allInOne) + wxString::Format("_%d", n) + ".pdf";
}

wxString GetToolNamePart(const ToolNaming& naming, const wxString& sourceFileName)
{
    const wxString own = RemoveExtension(sourceFileName);
    return naming.nameMode == ToolNameMode::kPrefixed ? naming.prefix + "_" + own : own;
}

wxString GetToolDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, const wxString& suffix)
{
    return WithTrailingSeparator(naming.location) + GetToolNamePart(naming, sourceFileName) + suffix + ".pdf";
}

wxString GetSplitterPartDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, int part)
{
    // part counts from 0 but the name from 1: part 0 gives "_1".
    return GetToolDestinationPath(naming, sourceFileName, wxString::Format("_%d", part + 1));
}

wxString GetExtractorDestinationPath(const ToolNaming& naming, const wxString& sourceFileName)
{
    return GetToolDestinationPath(naming, sourceFileName, "_ExtractedOk");
}

wxString GetExtractorPageDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, int n)
{
    // n counts from 0, so the first page gives "_1".
    return GetToolDestinationPath(naming, sourceFileName, wxString::Format("_%d", n + 1));
}

wxString GetRemoverDestinationPath(const ToolNaming& naming, const wxString& sourceFileName)
{
    return GetToolDestinationPath(naming, sourceFileName, "_RemovedOk");
}

wxString GetRemoverPageDestinationPath(const ToolNaming& naming, const wxString& sourceFileName, int n)
{
    return GetToolDestinationPath(naming, sourceFileName, wxString::Format("_%d", n + 1));
}

int GetExistingFilePolicy(int runAnswer, int option, bool pdfAccepted, bool destinationIsSource)
{
    // A non-negative answer already given in this run overrides the option for the rest of the
    // run.
    if (runAnswer >= 0)
        return runAnswer;
    // Overwrite becomes kAskNewName only when PDF sources are accepted and the destination is that
    // source; every other option passes through unchanged.
    if (option == kOverwrite && pdfAccepted && destinationIsSource)
        return kAskNewName;
    return option;
}

bool IsSameFile(const wxString& a, const wxString& b)
{
    // The error_code overload does not throw; a comparison that fails, such as one with a missing
    // file, counts as not the same.
    std::error_code error;
    return std::filesystem::equivalent(FsPath(a), FsPath(b), error) && !error;
}

bool FileExists(const wxString& path)
{
    std::error_code error;
    // An empty path is answered false without asking the file system; a query that fails counts as
    // absent.
    return !path.empty() && std::filesystem::exists(FsPath(path), error);
}

std::optional<NameProblem> CheckNewPdfFileName(const wxString& name)
{
    // An empty name gets a warning and a refused character gets a stop icon; nullopt means the
    // name may be tried.
    if (name.empty())
        return NameProblem{"Please enter PDF file name.", MessageIcon::Warning};
    // Linux refuses only these two in a file name.
    if (name.Find('/') != wxNOT_FOUND || name.Find(wxUniChar(0)) != wxNOT_FOUND)
        return NameProblem{"File name can't include following characters:\n\\ / : * ? \" < > |",
                           MessageIcon::Stop};
    return std::nullopt;
}

}  // namespace velmora
