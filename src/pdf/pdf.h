// The PDF layer: writes, imports and queries PDF files through plain functions on an
// opaque PDF object. Depends on nothing else of the program.
//
// One PDF object per output; a failing call throws PdfLibError and the object keeps the
// number and message for PDF_get_errnum / PDF_get_errmsg. After an error that threw, the
// object may only be deleted. Strings are UTF-8; option lists are "key value" or
// "key=value" pairs separated by blanks, with {brace lists}.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/ErrorNumbers.h"
#include "pdf/font/FontError.h"
#include "pdf/import/ImportErrors.h"

struct PDF;

// A failing call throws this; the PDF object keeps the number and message too. The
// numbers have names: velmora::pdf::ErrorNumber and FontErrorNumber, and
// velmora::pdi::ImportErrorNumber for imported documents and their queries.
class PdfLibError : public std::runtime_error {
public:
    PdfLibError(int number, const std::string& message);
    int number() const { return number_; }

private:
    int number_;
};

void PDF_boot();
void PDF_shutdown();

PDF* PDF_new();
void PDF_delete(PDF* p);

int PDF_get_errnum(PDF* p);
const char* PDF_get_errmsg(PDF* p);

// filename "" builds in memory and writes nothing; len is unused (0). Returns 1, or -1
// with kCannotOpenOutput when the file cannot be opened for writing.
int PDF_begin_document(PDF* p, const char* filename, int len, const char* optlist);
// Ends the document: writes what is left (the page tree, catalog, information and
// cross-reference data; everything else was written as it became final) through the
// temporary file, which is renamed over the destination. The data reaches the disk
// before it replaces an existing file; a file that takes a new name does so too, unless
// a velmora::pdf::OutputBatch is open on the thread (below). It replaces a file of the
// destination's name unless PDF_set_name_taken was called.
void PDF_close(PDF* p);
// A question PDF_close asks between its steps, from the thread that calls it: when it
// answers non-zero the close stops, the temporary file is removed, any existing
// destination stays as it was, and PDF_close throws kCloseCancelled. Null: never asked.
void PDF_set_close_cancel(PDF* p, int (*cancelled)(void* data), void* data);

namespace velmora::pdf {

// Where a finished output goes whose name another file took: `destination`, placed there
// only while no file has that name either (asked again when one has), or replacing the
// file there when `replace`; an empty destination places the output nowhere.
struct PlacingAnswer {
    std::string destination;
    bool replace = false;
};
using NameTaken = std::function<PlacingAnswer(const std::string& taken)>;

}  // namespace velmora::pdf

// Makes PDF_close of the begun document keep every other file: the finished output takes
// its name only where no file has it (a link or a rename that cannot replace), and when a
// file has it, `taken` is asked with that name, from the thread that calls PDF_close.
// When the answer places it nowhere the temporary file is removed and PDF_close throws
// kOutputNotPlaced. Nothing for a document in memory.
void PDF_set_name_taken(PDF* p, velmora::pdf::NameTaken taken);

// Called, from the thread that imports, each time a source document has let go of a
// parse (its objects freed): a program that links an allocator of its own sets it, once
// at start-up, to have that allocator take the freed memory back. None by default.
void PDF_set_release_hook(void (*hook)());

// Keys and values: docs/PDF-LAYER.md. "importlinks" "true": the pages PDF_open_pdi_page
// imports from then on carry their links into the output where PDF_fit_pdi_page places
// them (see there).
void PDF_set_parameter(PDF* p, const char* key, const char* value);

// The characters of a UTF-8 password that "userpassword" and "masterpassword" refuse,
// each once in the order they first appear, as UTF-8; "" when all can be used. The
// encryption takes passwords in PDFDocEncoding, as readers encode what is typed, so
// a character that encoding lacks could never be typed to open the file.
std::string PdfPasswordUnusableCharacters(std::string_view password);
void PDF_set_value(PDF* p, const char* key, double value);
double PDF_get_value(PDF* p, const char* key, double modifier);
void PDF_set_info(PDF* p, const char* key, const char* value);

void PDF_begin_page(PDF* p, double width, double height);
void PDF_end_page(PDF* p);

void PDF_save(PDF* p);
void PDF_restore(PDF* p);
void PDF_translate(PDF* p, double tx, double ty);
void PDF_rotate(PDF* p, double degrees);
void PDF_setcolor(PDF* p, const char* fstype, const char* colorspace, double c1, double c2,
                  double c3, double c4);

// imagetype: jpeg jpeg2000 bmp gif png tiff auto. Returns a handle from 0, or -1 when
// the image cannot be loaded and "imagewarning" is false. A TIFF page is placed as its
// orientation tag shows it, a JPEG as its Exif orientation and a PNG as its eXIf chunk's
// (turned or mirrored; its natural size turns with it; the stored data is unchanged).
int PDF_load_image(PDF* p, const char* imagetype, const char* filename, int len,
                   const char* optlist);
void PDF_fit_image(PDF* p, int image, double x, double y, const char* optlist);
void PDF_close_image(PDF* p, int image);

// Imported PDF documents. optlist: "password {pw}" (or password=pw; braces and
// backslashes inside a brace-quoted value are escaped with a backslash) and
// "infomode=true" (open for queries only) and "manyoutputs=true" (its pages go to many
// outputs in one pass, shared with PDF_share_pdi_document: what it parsed is let go and
// read again about four times a pass rather than sixteen). Without infomode an encrypted document opens
// only when the password gives owner rights, else kEncryptedNoOwnerRights. Returns a
// handle from 0, or -1 when the document cannot be opened and "pdiwarning" is false (the
// default).
int PDF_open_pdi(PDF* p, const char* filename, const char* optlist, int len);
int PDF_open_pdi_document(PDF* p, const char* filename, int len, const char* optlist);
// A handle of p for the document `doc` open in `owner`, without reading the file again:
// pages of one source go into many outputs, each its own PDF object, from one parse of
// the source. The source stays open until its handles in both objects are closed (or
// the objects deleted); the two objects must be used on one thread while they share it.
int PDF_share_pdi_document(PDF* p, PDF* owner, int doc);
// How many times this process has opened PDF files for import or queries
// (PDF_open_pdi and PDF_open_pdi_document calls, whether they succeeded or not; shared
// handles are not openings): for the tests and benchmarks that check how often a run
// reads its sources.
long long PDF_get_pdi_open_count();
// How many bytes of PDF sources the process handed to qpdf's parser and to the copies of
// their stream data so far: the work of reading sources, for the tests and benchmarks
// that check it grows with the pages read and no faster.
long long PDF_get_pdi_read_bytes();
// A question PDF_open_pdi and PDF_open_pdi_document ask while they read a source (its
// cross-reference data, its page tree's root), from the thread that calls them: when it
// answers non-zero the opening stops and fails with kOpenCancelled, as any failed opening
// does. Null: never asked. Opening a long file reads data in proportion to its length:
// a run that is cancelled meanwhile need not wait for it.
void PDF_set_open_cancel(PDF* p, int (*cancelled)(void* data), void* data);
// Page n from 1 of an open document; -1 (with "pdiwarning" false) when it does not
// exist or cannot be read.
int PDF_open_pdi_page(PDF* p, int doc, int pagenumber, const char* optlist);
// Places an imported page like an image; its natural size is its crop box, turned by
// its /Rotate. Options as PDF_fit_image. The page shows as it prints: with the normal
// appearance of each annotation that is printed and not hidden (form fields with their
// values, made from the value where the form asks for it; markup, stamps, signatures),
// pop-ups and the rest left out, and no form or annotation of the source carried. With
// "importlinks" the page's links go with it, over what the placement shows of them: a
// web link as it was, a link to a page of the same opened source pointing to the first
// output page that shows that page, and left out when the output shows none; other
// links are left out.
void PDF_fit_pdi_page(PDF* p, int page, double x, double y, const char* optlist);
void PDF_close_pdi_page(PDF* p, int page);
// Closes a document and the page handles taken from it.
void PDF_close_pdi(PDF* p, int doc);
// "/Root/Pages/Count" of a document (page -1); "ownerrights": 1 when the document is
// not encrypted or its password gave owner rights (what importing its pages needs), 0
// when it was opened in information mode without them.
double PDF_get_pdi_value(PDF* p, const char* key, int doc, int page, int reserved);
// "/Info/Title", "/Info/Author", "/Info/Subject", "/Info/Keywords" as UTF-8; "" when
// missing. "leftoutannotations" of the page handle `page` (doc unused): the kinds of its
// printed annotations that it shows nothing of because none of them has an appearance
// and the layer draws no such kind, separated by blanks ("Caret FileAttachment"; ""
// when none). The text stays valid until the next call on the object.
const char* PDF_get_pdi_parameter(PDF* p, const char* key, int doc, int page, int reserved, int* len);

// Fonts: an installed font family (optionally ",Bold", ",Italic", ",BoldItalic") or one
// of the 14 standard font names; encoding "host"; optlist "embedding true|false". The
// first load of a name in a document decides whether it is embedded (subset when
// "autosubsetting" is true); later loads return the same handle. Returns -1 when the
// font cannot be loaded and "fontwarning" is false.
int PDF_load_font(PDF* p, const char* fontname, int len, const char* encoding, const char* optlist);
void PDF_setfont(PDF* p, int font, double fontsize);
// One line of UTF-8 text (len 0: up to the terminating NUL) at reference point (x, y),
// shaped in every script and direction. Characters the font lacks come from installed
// fonts that have them, embedded as subsets; text a font that is not embedded cannot
// encode is drawn in an embedded subset of the same face. Options: boxsize {w h},
// position {px py}, fitmethod nofit|meet|clip, underline, overline, strikeout
// (true/false), textrendering 0..3. The line's box is its shaped advance width by the
// font's cap height; its bottom is the baseline.
void PDF_fit_textline(PDF* p, const char* text, int len, double x, double y, const char* optlist);
// "missingcharacters": the characters that text lines of this object drew as the
// font's .notdef because no installed font has them, each once, as UTF-8 ("" when
// none). The text stays valid until the next call on the object.
const char* PDF_get_parameter(PDF* p, const char* key, double modifier);

// Web links: a URI link annotation on the current page with the border set before.
// Colour components 0..1; style "solid" or "dashed"; width 0 draws no border. With
// "usercoordinates" true the rectangle is taken in the current coordinates and the
// link covers its bounding box on the page.
void PDF_set_border_color(PDF* p, double red, double green, double blue);
void PDF_set_border_style(PDF* p, const char* style, double width);
void PDF_set_border_dash(PDF* p, double b, double w);
void PDF_add_weblink(PDF* p, double llx, double lly, double urx, double ury, const char* url);

namespace velmora::pdf {

class AtomicOutputFile;

// One durability barrier for a run that writes many new files (a file split into
// thousands of parts): waiting for the disk after every file would cost more than
// writing them. While a batch is open on a thread, an output closed on that thread that
// takes a name where no file was is renamed into place without waiting for the disk;
// Finish() then makes all of them durable at once (one flush of each file system they
// went to, their folders' new names included). An output that replaces an existing
// file still reaches the disk before it takes the name, so a crash never loses the old
// file's content; a crash before Finish() can at worst leave a new file incomplete, and
// a run that calls Finish() before it reports success has not claimed success then.
// Batches nest; each flushes the files closed while it was the innermost.
class OutputBatch {
public:
    OutputBatch();
    // Flushes what Finish() was not called for (a run left by an exception); a failure
    // can only be ignored here.
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // Makes the new files closed so far durable. Throws PdfLibError kCannotWriteOutput,
    // naming the folder, when the disk reports an error; the batch stays usable.
    void Finish();

private:
    friend class AtomicOutputFile;
    // The batch open on this thread, null when none.
    static OutputBatch* Current();
    // Notes the folder of a new file about to be renamed into place: its file system is
    // flushed by Finish(). Throws when the folder cannot be opened (the file is then
    // made durable on its own).
    void Add(const std::string& folder);
    // The mode a new file of the batch gets, read once per batch: reading the umask
    // costs four system calls, which a split into thousands of files paid per file.
    const std::optional<unsigned>& NewFileMode();
    // The longest file name the folder's file system takes, asked once per folder and
    // batch rather than once per file.
    std::size_t NameLimit(const std::string& folder);

    struct FileSystem {
        unsigned long long device;
        int fd;  // the first folder of the batch on it
        std::string folder;
    };
    std::vector<FileSystem> pending_;
    OutputBatch* outer_;
    bool newFileModeRead_ = false;
    std::optional<unsigned> newFileMode_;
    std::vector<std::pair<std::string, std::size_t>> nameLimits_;  // by folder
};

// Temporary files of the program's own, for every file it writes through a temporary
// one: a short name no person types (".velmora-tmp-" and six letters or digits), so it
// fits beside any name the file system takes, and a lock (flock) held for as long as
// the file is open. The lock is the proof a later run goes by: a leftover whose lock
// can be taken was abandoned by a writer that is gone, whatever its program file or
// start time. No file of another name is ever removed.
//
// One such file, owned: its descriptor and its name. The name never stands unlocked
// while the file is in use: it goes (or is renamed away) before the last descriptor of
// the file closes, also when placing it fails and when the object goes unplaced. A
// file killed half-way is left for a later run to remove.
class OwnTemporary {
public:
    // Creates and locks a new temporary file (mode 0600, close-on-exec) in `folder`,
    // after removing the abandoned ones there. Not ok() on failure, with errno set.
    explicit OwnTemporary(const std::string& folder);
    // Where the file system makes one, a file that has no name yet (O_TMPFILE, the mode
    // of a new file: 0666 less the umask) in `folder`, after removing the abandoned ones
    // there: a writer killed before it names the file leaves nothing. It is locked when
    // it takes a temporary name. Not ok() elsewhere.
    static OwnTemporary unnamed(const std::string& folder);
    // Removes the file unless it was placed.
    ~OwnTemporary();
    OwnTemporary(OwnTemporary&& other) noexcept;
    OwnTemporary& operator=(OwnTemporary&& other) noexcept;
    OwnTemporary(const OwnTemporary&) = delete;
    OwnTemporary& operator=(const OwnTemporary&) = delete;

    bool ok() const { return fd_ >= 0; }
    // The descriptor (read and write); it stays this object's.
    int fd() const { return fd_; }
    // The temporary name; "" while the file has none.
    const std::string& path() const { return path_; }

    // Gives a file without a name a temporary name of that form in its folder (a link
    // never replaces a name, so the one made is this file's only). True at once for a
    // named file; false with errno, the file as it was.
    bool giveName();
    // Renames the complete file over `destination` (naming it first when it has no
    // name) and closes it. The descriptor is closed before the rename, so that an error
    // only a close reports stops it, while the lock stays on a second descriptor until
    // the temporary name is gone. True; or false with errno, the temporary removed. The
    // object owns nothing afterwards either way.
    bool placeAt(const std::string& destination);
    // Gives the complete file the name `destination` only where no file has it (the
    // link or rename itself checks, so a file that appears meanwhile is never replaced)
    // and closes it. Occupied, with nothing changed, where a file has the name; Refused,
    // with nothing changed, where the file system can neither link nor rename so; Failed
    // with errno when the link or rename fails otherwise (the object keeps the file) or
    // when the close fails (the new name is removed: the file is whole or not at all).
    enum class NewName { Taken, Occupied, Refused, Failed };
    NewName placeAtNew(const std::string& destination);

private:
    OwnTemporary(int fd, std::string folder, std::string path);
    // Unlinks the name (while the file is still locked) and closes the file.
    void remove() noexcept;

    int fd_ = -1;
    std::string folder_;
    std::string path_;
};

// Any text as a brace-quoted option value ("{a b}", braces and backslashes inside escaped
// by a backslash), so that a password or a name comes through an option list unchanged.
std::string QuoteOptionText(std::string_view text);

// The family names of every installed font with TrueType outlines, each once, sorted
// without regard to case: the names the program's font lists offer to PDF_load_font. A
// face with several family names (a typographic family and its legacy name) adds each.
std::vector<std::string> ListTrueTypeFamilies();

// Which file a name led to, and which version of it: two openings that give the same
// identity read the same bytes, as far as the file system can tell.
// The modification time, not the change time: removing a name of the file, which a
// writer may do while the file is read, changes that too.
struct FileIdentity {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file open on `fd` as it is now; none when fstat fails.
std::optional<FileIdentity> IdentityOf(int fd);
// The identity of the file `path` names now (links followed); none when stat fails.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Files the user did not create (sources, images, lists, profiles) are opened only through
// this: a FIFO, socket, device or folder in their place is refused at once, before
// anything is read, instead of blocking the caller until a writer appears.
class RegularFile {
public:
    // Opens the file for reading (close-on-exec, never the controlling terminal). Never
    // throws: ok() tells whether it is open.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // The descriptor (blocking reads), -1 when not open; it stays this object's.
    int fd() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int release();
    // The file's size when it was opened.
    long long size() const { return identity_.size; }
    // The file it opened, as it was then.
    const FileIdentity& identity() const { return identity_; }
    // The system error that refused the file (ENOENT when it does not exist); 0 when it is
    // open or exists but is not a regular file.
    int error() const { return error_; }
    bool missing() const;  // it does not exist
    bool notRegular() const { return notRegular_; }
    // Why it is not open, for a message that names the file: "not a regular file" or the
    // system's text for the error.
    std::string reason() const;

private:
    int fd_ = -1;
    FileIdentity identity_;
    int error_ = 0;
    bool notRegular_ = false;
};

}  // namespace velmora::pdf
