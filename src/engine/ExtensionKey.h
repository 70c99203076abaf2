// File types by extension: the key of a file name and the texts of the type groups
// the lists filter by and the builds accept.
#pragma once
#include <array>

#include <wx/string.h>

#include "engine/SupportedExtensions.h"

namespace velmora {

// The seven type groups in their fixed order: JPEG, JPEG 2000, TIFF, BMP, PNG, GIF, PDF.
enum class TypeGroup { kJpg, kJp2, kTif, kBmp, kPng, kGif, kPdf };
constexpr std::size_t kTypeGroupCount = 7;

// Each group's extensions, each with a leading dot and a trailing blank.
extern const std::array<const char*, kTypeGroupCount> kTypeGroupExtensions;

// "." + the text after the name's last dot + " ", case kept; empty when the name has
// no dot or when a blank follows its last dot (such a name has no extension).
wxString GetExtensionKey(const wxString& name);

// True when the key is not empty and occurs in the text, ignoring case.
bool KeyOccursIn(const wxString& key, const wxString& text);

// True when the name's key is in the PDF group.
bool IsPdfName(const wxString& name);

}  // namespace velmora
