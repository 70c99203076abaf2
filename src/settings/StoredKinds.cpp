/*
 * Records the kind each page declared for a setting, keyed by the normalised section and the
 * entry. Any entry that was never added reads back as Text.
 */
#include "settings/StoredKinds.h"

#include "platform/Profile.h"

namespace velmora {

void StoredKinds::Add(const wxString& section, const wxString& entry, StoredKind kind)
{
    kinds_[{NormaliseSection(section), entry}] = kind;
}

StoredKind StoredKinds::Of(const wxString& section, const wxString& entry) const
{
    auto it = kinds_.find({NormaliseSection(section), entry});
    // An entry no page added falls back to Text, so only numbers and secrets need to be described.
    return it == kinds_.end() ? StoredKind::Text : it->second;
}

bool StoredKinds::HasSection(const wxString& section) const
{
    const wxString normal = NormaliseSection(section);
    // An empty entry sorts before every other entry of the same section. lower_bound therefore
    // lands on the section's first key whenever that section has one.
    auto it = kinds_.lower_bound({normal, wxString()});
    return it != kinds_.end() && it->first.first == normal;
}

}  // namespace velmora
