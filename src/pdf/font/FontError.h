// Error numbers of the font, text and link functions. They are thrown as PdfLibError,
// like every other failure of the PDF layer, and none of them is one the program
// gives its own text.
#pragma once

namespace velmora::pdf {

enum FontErrorNumber {
    kFontNotFound = 2601,      // no installed font or standard font of that name
    kFontUnreadable = 2602,    // the font file cannot be read or is not a usable font
    kFontSubsetFailed = 2603,  // the font program could not be cut down
    kTextOptionInvalid = 2604, // a text line or link value out of its range
};

}  // namespace velmora::pdf
