// Which fonts are installed: font names as the program's font lists show them, turned
// into font files through fontconfig.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/pdf.h"  // ListTrueTypeFamilies

namespace velmora::pdf {

// One face of an installed font file (the index selects it inside a collection).
struct FontFile {
    std::string path;
    int index = 0;
};

// A font name split into its family and the style a ",Bold", ",Italic" or
// ",BoldItalic" suffix asks for.
struct FontRequest {
    std::string family;
    bool bold = false;
    bool italic = false;
};

FontRequest ParseFontName(std::string_view name);

// The face of an installed font with TrueType outlines (TrueType, or OpenType with a
// glyf table) whose family is exactly `family` (letter case included), in the style
// asked for: the regular face for neither flag, a bold or an italic face otherwise.
// Of several faces (condensed, light) the one nearest a normal width and weight wins.
std::optional<FontFile> FindTrueTypeFace(const std::string& family, bool bold, bool italic);

// The same for a face of any outline format (Type 1, CFF), used for the metrics of
// the two symbol fonts, which have no TrueType counterpart.
std::optional<FontFile> FindAnyFace(const std::string& family, bool bold, bool italic);

// The face fontconfig puts nearest to the families (in their order) and the style, of
// those with TrueType outlines: the face a desktop text engine would draw them with,
// the machine's substitutions included (a sans bold for "Liberation Sans" bold where
// that family is not installed). Nothing only when no such face is installed.
std::optional<FontFile> FindNearestFace(const std::vector<std::string>& families, bool bold, bool italic);

// Where characters a font lacks are taken from: fontconfig's fallback list for a
// family and style (the list a desktop text engine uses), searched in its order for
// the first face with TrueType outlines that has the character.
class FallbackFaces {
public:
    explicit FallbackFaces(const FontRequest& style);
    ~FallbackFaces();
    FallbackFaces(const FallbackFaces&) = delete;
    FallbackFaces& operator=(const FallbackFaces&) = delete;

    // The face for a character; nothing when no installed face can draw it.
    std::optional<FontFile> find(char32_t codePoint);

private:
    struct Sorted;
    std::unique_ptr<Sorted> sorted_;  // made at the first search
    FontRequest style_;
};

}  // namespace velmora::pdf
