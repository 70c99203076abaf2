// Stands between the settings and the user's secret box: when a password cannot be
// sealed (the key file cannot be made or read), nothing new is stored for it, never the
// password in clear, and the reason is kept so the user can be told. Every other
// setting is saved as usual.
#pragma once
#include "platform/SecretBox.h"

namespace velmora {

class GuardedSecretBox : public SecretBox {
public:
    explicit GuardedSecretBox(const SecretBox& inner) : inner_(inner) {}

    wxString Seal(const wxString& plain) const override;
    wxString Open(const wxString& stored) const override { return inner_.Open(stored); }
    wxString OpenProblem(const wxString& stored) const override { return inner_.OpenProblem(stored); }

    // Why the last failed seal failed (names the key file); empty when none failed
    // since the last ForgetProblem.
    const wxString& Problem() const { return problem_; }
    void ForgetProblem() { problem_.clear(); }

private:
    const SecretBox& inner_;
    mutable wxString problem_;
};

}  // namespace velmora
