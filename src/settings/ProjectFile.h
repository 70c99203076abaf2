// Project files (*.upr): one group of the profile (the build settings) in the profile's
// own text format, with a header that marks the file as ours and counts its values.
// Saving is atomic; loading reads and checks the whole file into a staging profile
// before anything in the live profile changes.
#pragma once
#include <wx/string.h>

#include "platform/Profile.h"

namespace velmora {

// Files larger than this are no project files of ours.
constexpr size_t kMaxProjectFileBytes = 16 * 1024 * 1024;

// Writes every value of `group` (and its subsections) to `path`, replacing an existing
// file only once the new one is complete. False with `*error` on failure.
bool SaveProjectFile(const Profile& profile, const wxString& group, const wxString& path, wxString* error);
// Reads a project file into `staged` (which should be empty); false with `*error` when
// the file cannot be read, is damaged, or is not a project file of `group`.
bool ReadProjectFile(const wxString& path, const wxString& group, MemoryProfile* staged, wxString* error);
// Replaces `group` of `live` by the values of `staged` and flushes; on a failed flush
// the old values are put back.
bool ReplaceGroup(Profile& live, const MemoryProfile& staged, const wxString& group, wxString* error);

}  // namespace velmora
