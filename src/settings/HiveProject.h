// Project files in the registry's own hive format, as the Windows program saves its
// "Settings" key: the hive's root key is the group, its subkeys the sections, each
// value with the type a registry holds for it. Read and written through hivex, which
// is only ever given bytes of ours in a file of its own, never the user's path; saved
// in the standard hive format (see HiveStandardFormat.h).
#pragma once
#include <string>

#include <wx/string.h>

#include "platform/Profile.h"
#include "settings/StoredKinds.h"

namespace velmora {

// Whether the bytes start as a hive file does.
bool LooksLikeHive(const std::string& bytes);

// Reads the values of the root's subkeys that are sections of `kinds` into `staged`
// below `group`, those with plain names only (other keys and values are read, not
// kept); false with `*error` (naming `path`) when the hive is damaged or beyond the
// project limits, and then `staged` may hold part of the file and is to be dropped.
bool ReadHiveProject(const std::string& bytes, const wxString& path, const wxString& group,
                     const StoredKinds& kinds, MemoryProfile* staged, wxString* error);

// The hive of every value below `group`; false with `*error` on failure and beyond
// the project limits.
bool MakeHiveProject(const Profile& profile, const wxString& group, const StoredKinds& kinds, std::string* bytes,
                     wxString* error);

}  // namespace velmora
