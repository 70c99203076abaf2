// Error numbers of the PDF layer. The program gives those of the first group its own
// texts; the others come with a message naming what failed.
#pragma once

namespace velmora::pdf {

enum ErrorNumber : int {
    kCannotOpenOutput = 1012,      // the output file cannot be opened for writing
    kCannotWriteOutput = 1014,     // the output cannot be written (disk full, I/O error)
    kCloseCancelled = 1016,        // the close was cancelled; no file was written
    kOutputFolderMissing = 1018,   // the output's folder went away before the output was complete
    kOutputNameTooLong = 1020,     // the output's name is longer than its file system takes
    kOutputNotPlaced = 1022,       // another file took the output's name and it was placed nowhere
    kOpenCancelled = 1024,         // the opening of a source PDF was cancelled (PDF_set_open_cancel)
    kNeedsNewerPdf = 1432,         // a feature needs a newer PDF version than set
    kImageNeedsNewerPdf = 2152,    // an image needs a newer PDF version (JPEG 2000)
    // A PDF document is encrypted and the password given does not open it with owner
    // rights (or, opened for queries only, does not open it at all).
    kEncryptedNoOwnerRights = 3204,

    kOutOfMemory = 1000,
    kBadOptionList = 1100,         // an option list that cannot be parsed or has an unknown key
    kBadParameter = 1110,          // unknown parameter or value name, or a bad value
    kWrongScope = 2000,            // a call made where it is not allowed (no page open, ...)
    kBadHandle = 2010,             // an image handle that is not loaded
    kImageCannotLoad = 2100,       // an image file that cannot be read or is damaged
    kImageWrongType = 2102,        // the file is of another type than asked
    kImageUnsupported = 2104,      // a valid image of a kind this layer cannot take
    kImageIccProfile = 2106,       // an embedded colour profile that cannot be used
    kSourceChanged = 2110,         // an image source that cannot be read again at write time
    kSecurity = 2200,              // inconsistent security settings
    kInternal = 2990,              // a failure inside a library the layer uses
};

}  // namespace velmora::pdf
