// A settings page whose values are one plain struct described by a field table: the
// page keeps the committed copy and the dialog copy of that struct.
#pragma once
#include <vector>

#include "settings/SettingsFields.h"
#include "settings/SettingsPage.h"

namespace velmora {

template <class V>
class TablePage : public SettingsPage {
public:
    using Values = V;

    const V& Committed() const { return committed_; }
    const V& Edited() const { return edited_; }
    // The dialog values, which the page's controls exchange with.
    V& Edited() { return edited_; }

    // Why stored passwords of the page could not be read at the last load (names the
    // key file); empty when they could.
    const wxString& UnopenedSecretsProblem() const { return unopenedSecrets_.problem; }

    void CommitDialogValues() override { committed_ = edited_; }
    void DescribeValues(const wxString& section, const wxString& prefix, StoredKinds* kinds) const override
    {
        DescribeFields(FieldPlace{section, prefix}, Fields(), kinds);
    }
    void RestoreDialogValues() override { edited_ = committed_; }

protected:
    explicit TablePage(const V& initial = V{}) : committed_(initial), edited_(initial) {}

    virtual const std::vector<Field<V>>& Fields() const = 0;
    virtual const SecretBox* Secrets() const { return nullptr; }

    void ReadValues(const Profile& profile) override
    {
        ReadFields(profile, FieldPlace{GetSection(), GetPrefix()}, Fields(), committed_, Secrets(), &unopenedSecrets_);
        edited_ = committed_;
    }
    void WriteValues(Profile& profile) const override
    {
        WriteFields(profile, FieldPlace{GetSection(), GetPrefix()}, Fields(), committed_, Secrets(), &unopenedSecrets_);
    }

    V committed_;
    V edited_;
    UnopenedSecrets unopenedSecrets_;
};

}  // namespace velmora
