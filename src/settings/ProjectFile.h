// Project files (*.upr): one group of the profile (the build settings) as a registry
// hive, the format in which the Windows program saves its "Settings" key, so that
// files go both ways between the two programs. Files in the text format this program
// wrote before (the profile's own format, with a header that marks the file as ours
// and counts its values) still load. Saving is atomic; loading reads and checks the
// whole file into a staging profile before anything in the live profile changes.
#pragma once
#include <wx/string.h>

#include "platform/Profile.h"
#include "settings/StoredKinds.h"

namespace velmora {

// Files larger than this are no project files of ours.
constexpr size_t kMaxProjectFileBytes = 16 * 1024 * 1024;
// Our project files hold a dozen groups two deep and a few hundred values; files far
// beyond that are refused before they cost time.
constexpr int kMaxProjectGroups = 64;
constexpr int kMaxProjectGroupDepth = 4;  // "Settings\GeneralSettings" is 2 deep
// Values: a selected font is one value each, and the font page keeps at most 4096 of
// them; saving and loading share this limit, so what is saved also loads.
constexpr int kMaxProjectValues = 8192;

// Whether a key or value name from a project file may reach the profile: not empty,
// not "." or "..", and without separators or control characters, which the profile
// would read as a path or as line breaks.
bool IsPlainProjectName(const wxString& name);

// Whether saving may replace a file of the project's name: only where the person
// confirmed it.
enum class ExistingProject { Replace, Keep };

// Writes every value of `group` (and its subsections), each with the registry type of
// its kind, to `path` as a hive, replacing an existing file (with Replace) only once
// the new one is complete. False with `*error` on failure, for more values or bytes
// than a project file may hold, and (with Keep) when a file has the name.
bool SaveProjectFile(const Profile& profile, const wxString& group, const StoredKinds& kinds, const wxString& path,
                     wxString* error, ExistingProject existing = ExistingProject::Replace);
// Reads a project file, hive or text, into `staged` (which should be empty); false
// with `*error` when the file cannot be read, is damaged, or is not a project file of
// `group`. Only the sections `kinds` describes and values with plain names are
// staged: a project changes nothing else in the profile.
bool ReadProjectFile(const wxString& path, const wxString& group, const StoredKinds& kinds, MemoryProfile* staged,
                     wxString* error);
// Replaces `group` of `live` by the values of `staged` and flushes; on a failed flush
// the old values are put back.
bool ReplaceGroup(Profile& live, const MemoryProfile& staged, const wxString& group, wxString* error);

}  // namespace velmora
