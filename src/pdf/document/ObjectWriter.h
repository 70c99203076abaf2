// Writes a PDF file object by object as each is final: numbers objects, keeps their
// offsets, encrypts strings and streams of each object as it is written, and ends the
// file with the cross-reference table and trailer. Nothing written is kept in memory
// but the offsets.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

class Pipeline;

namespace velmora::pdf {

class ObjectEncryption;
class SecuritySettings;

class ObjectWriter {
public:
    // Gives the output number of an indirect object a written object refers to.
    using References = std::function<int(QPDFObjectHandle&)>;
    // Whether an indirect object has its output number already: it was written, so it is
    // not null, and a dictionary that refers to it is written without reading it again
    // (telling whether a value is null reads it, and a value in an object stream reads
    // the whole stream).
    using Numbered = std::function<bool(const QPDFObjectHandle&)>;

    // Writes the header to `out`.
    ObjectWriter(Pipeline& out, const SecuritySettings& security);
    ~ObjectWriter();
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    // A new object number, for an object written later.
    int reserve();

    // Writes object `number`: a direct value, or a stream whose data is `data` as its
    // dictionary's filters leave it (the dictionary's /Length is replaced).
    void writeObject(int number, QPDFObjectHandle value, const References& references,
                     const Numbered& numbered = {});
    void writeStream(int number, QPDFObjectHandle dictionary, std::string data, const References& references,
                     const Numbered& numbered = {});
    // Writes a stream of `length` bytes that `data` sends to the pipeline it is given, in
    // pieces, none of them held (each encrypted as it passes when the output is): for
    // large data. Exactly `length` bytes are written whatever `data` sends, so the file
    // stays whole; when it sends another count, or throws, the object is ended and the
    // call throws.
    void writeStreamPiped(int number, QPDFObjectHandle dictionary, unsigned long long length,
                          const std::function<void(Pipeline&)>& data, const References& references,
                          const Numbered& numbered = {});
    // Writes an object given as PDF syntax, which must hold no string; `nesting` is
    // the deepest nesting of arrays and dictionaries in it, as walkLevels counts it.
    void writeSyntax(int number, const std::string& syntax, int nesting = 0);

    // The most levels a walk of the objects written so far can go down, following
    // references and nested arrays and dictionaries without visiting an object twice:
    // one per object and one per level of nesting inside it.
    unsigned long long walkLevels() const { return walkLevels_; }

    // Tells writers apart over the life of the process (an address may be reused).
    unsigned long long serial() const { return serial_; }

    // Writes the encryption dictionary, the cross-reference table and the trailer. An
    // object reserved and never written becomes null.
    void finish(int root, int info);

private:
    void beginObject(int number);
    void endObject();
    // A stream object up to its data: the dictionary with `length` as its /Length.
    void beginStream(int number, QPDFObjectHandle& dictionary, unsigned long long length,
                     const References& references);
    // A value inside an object: indirect objects by reference.
    void value(QPDFObjectHandle& object, int number, const References& references);
    // The value itself, also when the handle is indirect.
    void direct(QPDFObjectHandle& object, int number, const References& references);
    // The entries of a dictionary but /Length when `length` is false; entries whose value
    // is null are left out, as qpdf leaves them out.
    void entries(QPDFObjectHandle& dictionary, bool length, int number, const References& references);
    void string(const std::string& bytes, int number);
    void flush();

    Pipeline& out_;
    unsigned long long serial_;
    std::unique_ptr<ObjectEncryption> encryption_;
    std::string fileId_;
    std::string buffer_;
    const Numbered* numbered_ = nullptr;  // while an object is written, when given
    unsigned long long offset_ = 0;
    int nesting_ = 0, deepestNesting_ = 0;  // inside the object being written
    unsigned long long walkLevels_ = 0;
    // Offset of each object by number (index 0 unused); 0 until written.
    std::vector<unsigned long long> offsets_{0};
};

// A name in PDF syntax, with characters outside the regular ones as #xx.
std::string NameSyntax(const std::string& name);

}  // namespace velmora::pdf
