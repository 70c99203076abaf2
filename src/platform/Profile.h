// The user's profile: values by section and entry, with the default given at read
// time. Sections are written as on the registry, with backslashes
// ("Settings\\GeneralSettings"); every value is stored as text (numbers in the C
// locale, binary values as hex), so a profile and a project file share one format.
#pragma once
#include <cstdint>
#include <vector>

#include <wx/string.h>

namespace velmora {

class Profile {
public:
    virtual ~Profile() = default;

    // ---- raw stored texts: what implementations provide
    virtual bool ReadText(const wxString& section, const wxString& entry, wxString* text) const = 0;
    virtual void WriteText(const wxString& section, const wxString& entry, const wxString& text) = 0;
    virtual bool HasEntry(const wxString& section, const wxString& entry) const;
    // Entry names directly in a section, and the names of its direct subsections.
    virtual std::vector<wxString> Entries(const wxString& section) const = 0;
    virtual std::vector<wxString> Subsections(const wxString& section) const = 0;
    // Removes a section with all its entries and subsections.
    virtual void DeleteSection(const wxString& section) = 0;
    // Removes one value; a missing value is no error.
    virtual void DeleteEntry(const wxString& section, const wxString& entry) = 0;
    // Makes what was written durable; false (with *error set) when it could not be.
    virtual bool Flush(wxString* error = nullptr) = 0;

    // A missing value that the reader takes as `assumed` (its default). A profile that
    // other programs share keeps it: writing that text later only fills a gap, while
    // writing another is a change the user made, which replaces what another program
    // saved meanwhile.
    virtual void NoteAssumedText(const wxString& section, const wxString& entry, const wxString& assumed) const;

    // A most-recent-first list of texts stored as numbered values ("<name>0", "<name>1",
    // ...): writes `entries` and deletes the stored values after them, up to the first
    // missing one. A profile that other programs share merges the list with the one
    // stored when it saves: the texts added here first, then the stored ones, at most
    // `maxEntries`.
    virtual void WriteTextList(const wxString& section, const wxString& name, const std::vector<wxString>& entries,
                               int maxEntries);
    static constexpr int kMaxListIndex = 999;
    static wxString ListEntryName(const wxString& name, int index);

    // ---- typed values
    // A missing value, or one that is not a whole number in int range, reads as the
    // default.
    int GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const;
    void WriteProfileInt(const wxString& section, const wxString& entry, int value);
    wxString GetProfileString(const wxString& section, const wxString& entry,
                              const wxString& defaultValue = wxString()) const;
    void WriteProfileString(const wxString& section, const wxString& entry, const wxString& value);
    // False when the value is missing or is not even-length hex.
    bool GetProfileBinary(const wxString& section, const wxString& entry,
                          std::vector<std::uint8_t>* bytes) const;
    void WriteProfileBinary(const wxString& section, const wxString& entry,
                            const std::vector<std::uint8_t>& bytes);
    // Decimal values (sizes, margins) in the C locale; a missing, unreadable, infinite
    // or NaN value reads as the default.
    double GetProfileDouble(const wxString& section, const wxString& entry, double defaultValue) const;
    void WriteProfileDouble(const wxString& section, const wxString& entry, double value);
};

// A profile held in memory: for tests, and as the staging area of project files.
// Names compare exactly, as in the profile file.
class MemoryProfile : public Profile {
public:
    bool ReadText(const wxString& section, const wxString& entry, wxString* text) const override;
    void WriteText(const wxString& section, const wxString& entry, const wxString& text) override;
    std::vector<wxString> Entries(const wxString& section) const override;
    std::vector<wxString> Subsections(const wxString& section) const override;
    void DeleteSection(const wxString& section) override;
    void DeleteEntry(const wxString& section, const wxString& entry) override;
    bool Flush(wxString* error = nullptr) override;

private:
    struct Key {
        wxString section;  // normalised: no leading, trailing or doubled backslashes
        wxString entry;
        bool operator<(const Key& other) const;
    };
    std::vector<std::pair<Key, wxString>> values_;  // kept sorted by key
};

// "Settings\\GeneralSettings/" -> "Settings\\GeneralSettings": one separator between
// parts, none at the ends; forward slashes count as separators too.
wxString NormaliseSection(const wxString& section);

}  // namespace velmora
