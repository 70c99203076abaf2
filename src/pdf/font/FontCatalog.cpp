#include "pdf/font/FontCatalog.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <strings.h>

namespace velmora::pdf {

namespace {

constexpr const char* kTrueTypeFormat = "TrueType";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Lists the installed faces, all of them or those whose family fontconfig matches
// `family` (fontconfig ignores case and blanks there; callers compare exactly).
FontSetPtr ListFaces(const char* family, bool trueTypeOnly)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (family)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (trueTypeOnly)
        FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>(kTrueTypeFormat));
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(
        FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT, nullptr));
    return FontSetPtr(FcFontList(nullptr, pattern.get(), objects.get()));
}

std::vector<std::string> Families(FcPattern* face)
{
    std::vector<std::string> names;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        names.emplace_back(reinterpret_cast<const char*>(value));
    return names;
}

int IntegerOr(FcPattern* face, const char* object, int fallback)
{
    int value = 0;
    if (FcPatternGetInteger(face, object, 0, &value) == FcResultMatch)
        return value;
    double real = 0;
    if (FcPatternGetDouble(face, object, 0, &real) == FcResultMatch)
        return static_cast<int>(std::lround(real));
    return fallback;  // a variable font gives a range here: take it as normal
}

// How far a face is from the style asked for; nothing when it has the wrong style.
std::optional<int> StyleDistance(FcPattern* face, bool bold, bool italic)
{
    const int weight = IntegerOr(face, FC_WEIGHT, FC_WEIGHT_REGULAR);
    const int slant = IntegerOr(face, FC_SLANT, FC_SLANT_ROMAN);
    const int width = IntegerOr(face, FC_WIDTH, FC_WIDTH_NORMAL);
    if ((weight >= FC_WEIGHT_DEMIBOLD) != bold || (slant != FC_SLANT_ROMAN) != italic)
        return std::nullopt;
    const int target = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    return std::abs(weight - target) + std::abs(width - FC_WIDTH_NORMAL);
}

std::optional<FontFile> FindFace(const std::string& family, bool bold, bool italic, bool trueTypeOnly)
{
    FontSetPtr faces = ListFaces(family.c_str(), trueTypeOnly);
    if (!faces)
        return std::nullopt;
    std::optional<FontFile> best;
    int bestDistance = 0;
    for (int i = 0; i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        const auto names = Families(face);
        const auto named = std::find(names.begin(), names.end(), family);
        if (named == names.end())
            continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const int index = IntegerOr(face, FC_INDEX, 0);
        if (index >> 16)
            continue;  // a named instance of a variable font: its default face is listed too
        auto distance = StyleDistance(face, bold, italic);
        if (!distance)
            continue;
        // A face that carries the name as its first family is that family's own face.
        *distance += named == names.begin() ? 0 : 10;
        // Ties go to the lower path so the choice does not depend on listing order.
        const std::string path(reinterpret_cast<const char*>(file));
        if (!best || *distance < bestDistance || (*distance == bestDistance && path < best->path)) {
            best = FontFile{path, index};
            bestDistance = *distance;
        }
    }
    return best;
}

// fontconfig's list of every face, nearest first, to a family and style (the list a
// desktop text engine uses), after the machine's own substitutions.
FontSetPtr SortedFaces(const std::vector<std::string>& families, const FontRequest& style)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    for (const std::string& family : families)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return FontSetPtr(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
}

// The file of a face the program can embed: only TrueType outlines can be embedded as
// the program's CID fonts are; a TrueType file of colour pictures alone (an emoji font)
// has none, and a named instance of a variable font is listed again as its default face.
std::optional<FontFile> EmbeddableFile(FcPattern* face)
{
    FcChar8* format = nullptr;
    FcChar8* file = nullptr;
    FcBool outline = FcFalse;
    if (FcPatternGetString(face, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        std::string_view(reinterpret_cast<const char*>(format)) != kTrueTypeFormat ||
        FcPatternGetBool(face, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
        return std::nullopt;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    const int index = IntegerOr(face, FC_INDEX, 0);
    if (index >> 16)
        return std::nullopt;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace

FontRequest ParseFontName(std::string_view name)
{
    struct Suffix {
        std::string_view text;
        bool bold;
        bool italic;
    };
    static constexpr Suffix kSuffixes[] = {
        {",BoldItalic", true, true}, {",Bold", true, false}, {",Italic", false, true}};
    for (const auto& suffix : kSuffixes) {
        if (name.size() > suffix.text.size() && name.ends_with(suffix.text)) {
            name.remove_suffix(suffix.text.size());
            return {std::string(name), suffix.bold, suffix.italic};
        }
    }
    return {std::string(name), false, false};
}

std::optional<FontFile> FindTrueTypeFace(const std::string& family, bool bold, bool italic)
{
    return FindFace(family, bold, italic, true);
}

std::optional<FontFile> FindAnyFace(const std::string& family, bool bold, bool italic)
{
    return FindFace(family, bold, italic, false);
}

std::optional<FontFile> FindNearestFace(const std::vector<std::string>& families, bool bold, bool italic)
{
    FontSetPtr faces = SortedFaces(families, {{}, bold, italic});
    if (!faces)
        return std::nullopt;
    for (int i = 0; i < faces->nfont; ++i)
        if (auto file = EmbeddableFile(faces->fonts[i]))
            return file;
    return std::nullopt;
}

std::vector<std::string> ListTrueTypeFamilies()
{
    std::vector<std::string> families;
    FontSetPtr faces = ListFaces(nullptr, true);
    if (!faces)
        return families;
    for (int i = 0; i < faces->nfont; ++i) {
        for (auto& name : Families(faces->fonts[i]))
            families.push_back(std::move(name));
    }
    std::sort(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
        const int folded = strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    });
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

struct FallbackFaces::Sorted {
    FontSetPtr faces;
};

FallbackFaces::FallbackFaces(const FontRequest& style) : style_(style) {}

FallbackFaces::~FallbackFaces() = default;

std::optional<FontFile> FallbackFaces::find(char32_t codePoint)
{
    if (!sorted_) {
        sorted_ = std::make_unique<Sorted>();
        sorted_->faces = SortedFaces({style_.family}, style_);
    }
    if (!sorted_->faces)
        return std::nullopt;
    for (int i = 0; i < sorted_->faces->nfont; ++i) {
        FcPattern* face = sorted_->faces->fonts[i];
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(face, FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, static_cast<FcChar32>(codePoint)))
            continue;
        if (auto file = EmbeddableFile(face))
            return file;
    }
    return std::nullopt;
}

}  // namespace velmora::pdf
