/*
 * Writes a PDF file to a Pipeline in one pass. reserve hands out object numbers; each write call
 * records its object's offset in offsets_ and appends the object's syntax to buffer_. finish then
 * closes the file with null objects for gaps, the /Encrypt object, the cross-reference table and
 * the trailer. offset_ counts bytes already sent to out_, so an object begins at offset_ plus the
 * buffer's size, and data written straight to out_ must be added to offset_ by hand. While one
 * object is written, numbered_, nesting_ and deepestNesting_ describe only that object.
 */
#include "pdf/document/ObjectWriter.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <cstdio>
#include <cstring>

#include <qpdf/Pipeline.hh>
#include <qpdf/QUtil.hh>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/ObjectEncryption.h"
#include "pdf/document/SecuritySettings.h"
#include "pdf/pdf.h"

namespace velmora::pdf {

namespace {

// Objects collect in buffer_ until it reaches this size, and stream data at least this large
// bypasses the buffer.
constexpr size_t kFlushSize = 64 << 10;
constexpr size_t kLargestKeptBuffer = 4 * kFlushSize;

// Atomic and shared by all writers, so each gets a distinct serial even when created on different
// threads.
std::atomic<unsigned long long> writerCount{0};

bool IsRegular(unsigned char c)
{
    // Printable ASCII other than space and the delimiters; '#' is escaped too because it starts a
    // #xx escape.
    return c > 32 && c < 127 && !std::strchr("#/%()<>[]{}", c);
}

std::string RandomId()
{
    std::string id(16, '\0');
    QUtil::initializeWithRandomBytes(reinterpret_cast<unsigned char*>(id.data()), id.size());
    return id;
}

void AppendLiteral(std::string& out, const std::string& bytes)
{
    out += '(';
    for (char c : bytes) {
        // Only parentheses and backslash need escaping in a literal string of printable bytes.
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    out += ')';
}

// Holds what the references know for one object written.
class Knowing {
public:
    Knowing(const ObjectWriter::Numbered*& slot, const ObjectWriter::Numbered& numbered) : slot_(slot)
    {
        // An empty function is stored as null, so entries calls numbered_ only when one was given.
        slot_ = numbered ? &numbered : nullptr;
    }
    // Cleared on every exit, exceptions included, so numbered_ never outlives the call that set
    // it.
    ~Knowing() { slot_ = nullptr; }
    Knowing(const Knowing&) = delete;
    Knowing& operator=(const Knowing&) = delete;

private:
    const ObjectWriter::Numbered*& slot_;
};

bool IsPrintable(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c < 32 || c > 126) return false;
    return true;
}

}  // namespace

std::string NameSyntax(const std::string& name)
{
    std::string out = "/";
    // Starts at 1 because the name begins with its slash, which out already holds.
    for (size_t i = 1; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (IsRegular(c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "#%02x", c);
            out += hex;
        }
    }
    return out;
}

ObjectWriter::ObjectWriter(Pipeline& out, const SecuritySettings& security)
    : out_(out), serial_(++writerCount), fileId_(RandomId())
{
    // ObjectEncryption needs fileId_, so it is made first; flushing the header at once makes
    // offset_ count it, so no object starts at offset 0.
    if (security.encrypts()) encryption_ = std::make_unique<ObjectEncryption>(security, fileId_);
    buffer_ = "%PDF-" + security.compatibilityText() + "\n%\xbf\xf7\xa2\xfe\n";
    flush();
}

ObjectWriter::~ObjectWriter() = default;

int ObjectWriter::reserve()
{
    // offsets_ starts with the unused entry 0, so the first number reserved is 1.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void ObjectWriter::beginObject(int number)
{
    // An offset of 0 marks an unwritten object; the header always comes before any object, so a
    // written one never has offset 0.
    if (number <= 0 || static_cast<size_t>(number) >= offsets_.size() || offsets_[number] != 0)
        throw PdfLibError(kInternal, "Object " + std::to_string(number) + " is not reserved or already written");
    offsets_[number] = offset_ + buffer_.size();
    nesting_ = deepestNesting_ = 0;
    buffer_ += std::to_string(number);
    buffer_ += " 0 obj\n";
}

void ObjectWriter::endObject()
{
    buffer_ += "\nendobj\n";
    // An object adds itself plus its deepest nesting; for example, a dictionary holding an array
    // adds 1 + 2 = 3.
    walkLevels_ += 1 + static_cast<unsigned long long>(deepestNesting_);
    // Flushing only here, between objects, keeps an object's bytes in buffer_ until it ends, which
    // the truncation in writeObject and beginStream relies on.
    if (buffer_.size() >= kFlushSize) flush();
}

void ObjectWriter::flush()
{
    if (buffer_.empty()) return;
    out_.write(reinterpret_cast<const unsigned char*>(buffer_.data()), buffer_.size());
    offset_ += buffer_.size();
    // One large object (a name tree's leaf of thousands of names, say) must not leave its
    // size behind as the buffer's for the rest of the document.
    if (buffer_.capacity() > kLargestKeptBuffer) buffer_ = std::string();
    buffer_.clear();
}

void ObjectWriter::string(const std::string& bytes, int number)
{
    // Encrypted bytes are arbitrary, so they are always hex; unencrypted strings are hex only when
    // some byte is outside 32 to 126.
    if (encryption_) {
        std::string encrypted = bytes;
        encryption_->encrypt(number, encrypted);
        buffer_ += '<';
        buffer_ += QUtil::hex_encode(encrypted);
        buffer_ += '>';
    } else if (IsPrintable(bytes)) {
        AppendLiteral(buffer_, bytes);
    } else {
        buffer_ += '<';
        buffer_ += QUtil::hex_encode(bytes);
        buffer_ += '>';
    }
}

void ObjectWriter::value(QPDFObjectHandle& object, int number, const References& references)
{
    if (object.isIndirect()) {
        buffer_ += std::to_string(references(object));
        buffer_ += " 0 R";
        return;
    }
    direct(object, number, references);
}

namespace {

// One level of nesting inside an object, for as long as it lives.
class Nested {
public:
    Nested(int& nesting, int& deepest) : nesting_(nesting) { deepest = std::max(deepest, ++nesting_); }
    ~Nested() { --nesting_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& nesting_;
};

}  // namespace

void ObjectWriter::direct(QPDFObjectHandle& object, int number, const References& references)
{
    switch (object.getTypeCode()) {
    case ::ot_array: {
        // Lives until the closing bracket, so nested items see the deeper level and
        // deepestNesting_ keeps the maximum; [<< >>] reaches 2.
        Nested nested(nesting_, deepestNesting_);
        buffer_ += '[';
        bool first = true;
        for (QPDFObjectHandle item : object.aitems()) {
            if (!first) buffer_ += ' ';
            first = false;
            value(item, number, references);
        }
        buffer_ += ']';
        break;
    }
    case ::ot_dictionary: {
        Nested nested(nesting_, deepestNesting_);
        buffer_ += "<<";
        entries(object, true, number, references);
        buffer_ += ">>";
        break;
    }
    case ::ot_string:
        string(object.getStringValue(), number);
        break;
    case ::ot_name:
        buffer_ += NameSyntax(object.getName());
        break;
    case ::ot_integer:
        buffer_ += std::to_string(object.getIntValue());
        break;
    case ::ot_real:
        buffer_ += object.getRealValue();
        break;
    case ::ot_boolean:
        buffer_ += object.getBoolValue() ? "true" : "false";
        break;
    default:
        // null, and what cannot stand in a file (an operator, a stream held directly).
        buffer_ += "null";
        break;
    }
}

void ObjectWriter::entries(QPDFObjectHandle& dictionary, bool length, int number, const References& references)
{
    for (auto& [key, item] : dictionary.getDictAsMap()) {
        if (!length && key == "/Length") continue;
        // known is tested first, so a numbered indirect value is written as a reference without
        // isNull reading it; every other null value, direct or indirect, is dropped.
        const bool known = item.isIndirect() && numbered_ && (*numbered_)(item);
        if (!known && item.isNull()) continue;
        buffer_ += NameSyntax(key);
        buffer_ += ' ';
        value(item, number, references);
    }
}

void ObjectWriter::writeObject(int number, QPDFObjectHandle object, const References& references,
                               const Numbered& numbered)
{
    Knowing knowing(numbered_, numbered);
    // mark is taken before beginObject, so a failure also removes the "N 0 obj" line; nothing is
    // flushed before endObject, so those bytes are still in buffer_.
    const size_t mark = buffer_.size();
    beginObject(number);
    try {
        direct(object, number, references);
    } catch (...) {
        // An object that cannot be read leaves nothing behind.
        buffer_.resize(mark);
        // Resetting the offset leaves the number reserved, so it can be written again or becomes
        // null in finish.
        offsets_[number] = 0;
        throw;
    }
    endObject();
}

void ObjectWriter::beginStream(int number, QPDFObjectHandle& dictionary, unsigned long long length,
                               const References& references)
{
    // A dictionary that cannot be written leaves nothing of the object behind.
    const size_t mark = buffer_.size();
    beginObject(number);
    try {
        buffer_ += "<<";
        entries(dictionary, false, number, references);
    } catch (...) {
        buffer_.resize(mark);
        offsets_[number] = 0;
        throw;
    }
    buffer_ += "/Length ";
    buffer_ += std::to_string(length);
    buffer_ += ">>\nstream\n";
}

void ObjectWriter::writeStream(int number, QPDFObjectHandle dictionary, std::string data,
                               const References& references, const Numbered& numbered)
{
    Knowing knowing(numbered_, numbered);
    // Encrypting first makes data.size() the length actually written; with AES, 20 bytes become
    // 48.
    if (encryption_) encryption_->encrypt(number, data);
    beginStream(number, dictionary, data.size(), references);
    if (data.size() >= kFlushSize) {
        // Large data goes straight to out_ after the buffer so it is not copied again, and offset_
        // must then count it by hand.
        flush();
        out_.write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
        offset_ += data.size();
    } else {
        buffer_ += data;
    }
    buffer_ += "\nendstream";
    endObject();
}

namespace {

// Passes exactly `length` bytes on to the output: what comes beyond them is dropped, and
// what is missing at the end is made up with zeros by fillRest. Finishing it does not
// finish the output.
class ExactLength : public Pipeline {
public:
    ExactLength(Pipeline& output, unsigned long long length)
        : Pipeline("stream data", nullptr), output_(output), length_(length)
    {
    }
    void write(unsigned char const* data, size_t size) override
    {
        // Bytes past length are dropped but still counted in received_, so receivedExactly reports
        // both too many and too few.
        const auto taken = static_cast<size_t>(std::min<unsigned long long>(size, length_ - passed_));
        if (taken > 0) output_.write(data, taken);
        passed_ += taken;
        received_ += size;
    }
    void finish() override {}
    void fillRest()
    {
        static const unsigned char zeros[4096] = {};
        while (passed_ < length_) {
            const auto size = static_cast<size_t>(std::min<unsigned long long>(sizeof zeros, length_ - passed_));
            output_.write(zeros, size);
            passed_ += size;
        }
    }
    bool receivedExactly() const { return received_ == length_; }

private:
    Pipeline& output_;
    const unsigned long long length_;
    unsigned long long passed_ = 0, received_ = 0;
};

}  // namespace

void ObjectWriter::writeStreamPiped(int number, QPDFObjectHandle dictionary, unsigned long long length,
                                    const std::function<void(Pipeline&)>& data, const References& references,
                                    const Numbered& numbered)
{
    Knowing knowing(numbered_, numbered);
    // /Length must be written before the data, so it is computed from length alone; with AES, 20
    // bytes give 48.
    const unsigned long long written = encryption_ ? encryption_->encryptedLength(length) : length;
    beginStream(number, dictionary, written, references);
    // The dictionary is sent before the data, which then flows to out_ through ExactLength and the
    // encryption without entering buffer_.
    flush();
    std::unique_ptr<Pipeline> encrypting = encryption_ ? encryption_->encrypting(number, out_) : nullptr;
    ExactLength exact(encrypting ? *encrypting : out_, length);
    std::exception_ptr failure;
    try {
        data(exact);
    } catch (...) {
        // The failure is held until the stream and object are complete, so the file stays whole.
        failure = std::current_exception();
    }
    // Zeros make up a short count, and finishing the encryption adds the AES padding, so exactly
    // written bytes reach out_.
    exact.fillRest();
    if (encrypting) encrypting->finish();
    offset_ += written;
    buffer_ += "\nendstream";
    endObject();
    if (failure) std::rethrow_exception(failure);
    // Checked only after the object is complete, so a wrong count still leaves a full object in
    // the file.
    if (!exact.receivedExactly())
        throw std::runtime_error("the data of stream object " + std::to_string(number) +
                                 " of the output changed while it was copied");
}

void ObjectWriter::writeSyntax(int number, const std::string& syntax, int nesting)
{
    beginObject(number);
    buffer_ += syntax;
    deepestNesting_ = nesting;
    endObject();
}

void ObjectWriter::finish(int root, int info)
{
    for (size_t number = 1; number < offsets_.size(); ++number)
        if (offsets_[number] == 0) writeSyntax(static_cast<int>(number), "null");
    int encrypt = 0;
    if (encryption_) {
        // The /Encrypt object takes the last number and goes through writeSyntax, which encrypts
        // nothing, so O and U stay as computed.
        encrypt = reserve();
        writeSyntax(encrypt, encryption_->dictionary());
    }
    flush();
    const unsigned long long xref = offset_;
    buffer_ = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    char entry[32];
    for (size_t number = 1; number < offsets_.size(); ++number) {
        // Every entry is 20 bytes including the newline, with generation 0 throughout.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", offsets_[number]);
        buffer_ += entry;
        if (buffer_.size() >= kFlushSize) flush();
    }
    std::string id = QUtil::hex_encode(fileId_);
    buffer_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root " + std::to_string(root) +
               " 0 R /Info " + std::to_string(info) + " 0 R";
    if (encrypt) buffer_ += " /Encrypt " + std::to_string(encrypt) + " 0 R";
    buffer_ += " /ID [<" + id + "><" + id + ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    flush();
    out_.finish();
}

}  // namespace velmora::pdf
