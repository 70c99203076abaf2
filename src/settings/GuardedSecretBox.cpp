/*
 * Passes sealing to the inner box, turning a thrown error into an empty result and a kept reason.
 */
#include "settings/GuardedSecretBox.h"

#include <exception>

namespace velmora {

wxString GuardedSecretBox::Seal(const wxString& plain) const
{
    try {
        return inner_.Seal(plain);
    } catch (const std::exception& error) {
        problem_ = wxString::FromUTF8(error.what());
        return wxString();
    }
}

}  // namespace velmora
