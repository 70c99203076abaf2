// A stand-in for the sealing of stored passwords: "sealed:" + the text reversed, and a
// key name so that a box with another key cannot open it.
#pragma once
#include "platform/SecretBox.h"

namespace velmora::test {

class FakeSecretBox : public SecretBox {
public:
    explicit FakeSecretBox(wxString key = "k1") : key_(std::move(key)) {}

    wxString Seal(const wxString& plain) const override
    {
        if (plain.empty())
            return plain;
        return "sealed:" + key_ + ":" + Reversed(plain);
    }
    wxString Open(const wxString& stored) const override
    {
        if (!stored.StartsWith("sealed:"))
            return stored;
        wxString rest = stored.Mid(7);
        if (!rest.StartsWith(key_ + ":"))
            return wxString();
        rest = rest.Mid(key_.length() + 1);
        return Reversed(rest);
    }

    wxString OpenProblem(const wxString& stored) const override
    {
        if (!stored.StartsWith("sealed:") || stored.Mid(7).StartsWith(key_ + ":"))
            return wxString();
        return "sealed with another key than " + key_;
    }

    static wxString Reversed(const wxString& text)
    {
        wxString result;
        for (auto it = text.rbegin(); it != text.rend(); ++it)
            result += *it;
        return result;
    }

private:
    wxString key_;
};

}  // namespace velmora::test
