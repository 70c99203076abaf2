// The text of a document information entry (a title, an author) as the lists show it.
#pragma once
#include <string>

namespace velmora::pdi {

// The entry's string as UTF-8, decoded as qpdf decodes a PDF text string: UTF-16 after
// its byte order mark, else PDFDocEncoding. A NUL character draws nothing, and is left
// out: a title stored as UTF-16BE without its byte order mark then reads as pdfinfo
// shows it (each byte in PDFDocEncoding, the zero bytes before Latin letters unseen),
// not as an empty text cut at its first byte.
std::string InfoTextUtf8(const std::string& bytes);

}  // namespace velmora::pdi
