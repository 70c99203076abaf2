// UTF-8 text into code points, for the text functions of the font component.
#pragma once
#include <string>
#include <string_view>

namespace velmora::pdf {

// Decodes UTF-8. Bytes that do not form a valid sequence (stray continuation bytes,
// overlong forms, surrogates, values above U+10FFFF, a cut sequence at the end) each
// become U+FFFD, so damaged text still draws as many characters as it has.
std::u32string DecodeUtf8(std::string_view text);

// Encodes code points as UTF-8; a surrogate or a value above U+10FFFF becomes U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace velmora::pdf
