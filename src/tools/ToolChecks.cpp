/*
 * Implements the pre-run checks as independent functions, each returning a failure with its
 * message and caption or nothing. Failures use the exclamation icon and focus no control.
 * ReadDiskChecks chains the checks that touch the file system in a fixed order and returns the
 * first failure. The source-accessibility step checks `wanted` before each file and stops without
 * an answer once it says no.
 */
#include "tools/ToolChecks.h"

#include <wx/filefn.h>

#include "engine/DestinationNaming.h"
#include "platform/ByteSize.h"
#include "platform/Shell.h"

namespace velmora {

namespace {

ValidationFailure Failure(const wxString& text, const char* caption)
{
    // Control id 0: these failures focus no field.
    return ValidationFailure{text, caption, MessageIcon::Exclamation, 0};
}

const char* Caption(ToolKind kind) { return GetToolTexts(kind).checkCaption; }

// A name the file system refuses: it holds a separator or a NUL.
bool IsBadName(const wxString& name) { return name.find('/') != wxString::npos || name.find(wxChar(0)) != wxString::npos; }

}  // namespace

CheckResult CheckSourceCount(ToolKind kind, int count)
{
    const ToolTexts& texts = GetToolTexts(kind);
    if (count < texts.minSources)
        return Failure(texts.tooFewSources, texts.checkCaption);
    return std::nullopt;
}

CheckResult CheckDestination(ToolKind kind, wxString* name, wxString* location, bool nameRequired)
{
    // Both fields are trimmed before any test, so the caller keeps the trimmed text even when a
    // check fails.
    name->Trim(true).Trim(false);
    location->Trim(true).Trim(false);
    // Order matters: an empty name is reported before an empty location, and the name's characters
    // are tested last.
    if (nameRequired && name->empty())
        return Failure(tooltexts::kEnterName, Caption(kind));
    if (location->empty())
        return Failure(tooltexts::kSetLocation, Caption(kind));
    if (nameRequired && IsBadName(*name))
        return Failure(tooltexts::kInvalidName, Caption(kind));
    return std::nullopt;
}

CheckResult CheckLocationExists(ToolKind kind, const wxString& location)
{
    // The NUL test comes first, because a path with an embedded NUL would be cut short when handed
    // to the file system.
    if (location.find(wxChar(0)) != wxString::npos || !wxDirExists(location))
        return Failure(tooltexts::kInvalidLocation, Caption(kind));
    return std::nullopt;
}

wxString MakeDestinationPath(const wxString& location, const wxString& name)
{
    // "/home/a" and "out" give "/home/a/out.pdf"; "/home/a/" gives the same.
    return (location.EndsWith("/") ? location : location + "/") + name + ".pdf";
}

CheckResult CheckDestinationNotSource(ToolKind kind, const wxString& destination,
                                      const std::vector<SourceItem>& sources)
{
    for (const SourceItem& source : sources) {
        // The cheap string comparison runs first; IsSameFile catches another path to the same
        // file.
        if (source.fullPath == destination || IsSameFile(source.fullPath, destination))
            return Failure(tooltexts::kNameIsSource, Caption(kind));
    }
    return std::nullopt;
}

CheckResult CheckFreeSpace(ToolKind kind, const Shell& shell, const wxString& location,
                           const std::vector<SourceItem>& sources)
{
    std::uint64_t total = 0;
    for (const SourceItem& source : sources)
        total += source.size;
    // An unknown free space counts as none, so the check then fails.
    const std::uint64_t available = shell.GetFreeBytes(location).value_or(0);
    // Equal sizes fail too: the total must be strictly below what is free. With 150 bytes of
    // sources and 100 free, the message names 50 bytes short.
    if (total < available)
        return std::nullopt;
    const wxString text = wxString::Format(tooltexts::kFreeSpace, shell.GetMountPoint(location),
                                           FormatByteSize(total - available));
    return Failure(text, GetToolTexts(kind).freeSpaceCaption);
}

CheckResult CheckSourcesAccessible(ToolKind kind, const std::vector<SourceItem>& sources,
                                   const std::function<bool()>& wanted)
{
    for (const SourceItem& source : sources) {
        // Once `wanted` says no, the loop stops and passes, since the caller no longer uses the
        // answer.
        if (!wanted())
            return std::nullopt;
        // An empty path fails without touching the disk.
        if (source.fullPath.empty() || !wxFileExists(source.fullPath))
            return Failure(wxString::Format(tooltexts::kCantAccessSource, source.fullPath), Caption(kind));
    }
    return std::nullopt;
}

CheckResult ReadDiskChecks(const DiskChecks& checks, const std::function<bool()>& wanted)
{
    if (CheckResult failure = CheckLocationExists(checks.kind, checks.location))
        return failure;
    // Only the merger writes a single named file that could overwrite a source.
    if (checks.kind == ToolKind::kMerger) {
        if (CheckResult failure = CheckDestinationNotSource(checks.kind, checks.destinationPath, checks.sources))
            return failure;
    }
    // With no shell, the free-space check is skipped.
    if (checks.shell) {
        if (CheckResult failure = CheckFreeSpace(checks.kind, *checks.shell, checks.location, checks.sources))
            return failure;
    }
    return CheckSourcesAccessible(checks.kind, checks.sources, wanted);
}

}  // namespace velmora
