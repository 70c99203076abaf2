// One object's dictionary read token by token, as qpdf's tokenizer splits it, without
// making qpdf objects of it: a document's facts lie in a few entries of a few
// dictionaries, and qpdf parses every object of an object stream to give one of them
// (a page tree node's list of every page among them).
//
// The entries asked for are given; the others are checked and skipped. Anything the
// reader does not fully understand, or that qpdf would read only by repairing it,
// throws UnusualObject: the caller then reads the object through qpdf.
#pragma once
#include <qpdf/InputSource.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::pdi {

// An object this reader leaves to qpdf.
class UnusualObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ends the reading of what this reader leaves to qpdf, saying what it met.
[[noreturn]] inline void Unusual(const std::string& what)
{
    throw UnusualObject(what);
}

// A dictionary entry as written (a reference is not followed).
struct TokenValue {
    enum class Kind {
        Null,
        Integer,
        Name,
        String,
        Reference,
        References,  // an array of references only (maybe empty)
        Array,       // any other array
        Real,
        Dictionary,
        Other,  // a boolean
    };
    Kind kind = Kind::Other;
    long long integer = 0;
    double real = 0;
    // A name (with its slash) or a string's bytes, escapes decoded.
    std::string text;
    QPDFObjGen reference;
    std::vector<QPDFObjGen> references;
    // A kept array's items, or a kept dictionary's keys (names) and values in turn.
    std::vector<TokenValue> items;
};

// The value of an integer token; UnusualObject when it is none or out of range.
long long IntegerOfToken(const QPDFTokenizer::Token& token);

class TokenDictionary {
public:
    // Reads the dictionary of object `id` at the input's position: after its header
    // "n g obj" and followed by "endobj" when `withHeader` (an object of the file
    // itself), bare otherwise (an object of an object stream). `keys` are the entries
    // kept; empty keeps every entry.
    TokenDictionary(const std::shared_ptr<InputSource>& input, QPDFObjGen id, bool withHeader,
                    const std::vector<std::string>& keys);

    // The entry `key` when the dictionary has it and it was kept; nullptr otherwise.
    const TokenValue* find(const std::string& key) const;
    const std::map<std::string, TokenValue>& entries() const { return entries_; }

    // Reads any object at the input's position as `TokenDictionary` reads a dictionary,
    // every part of it kept.
    static TokenValue readObject(const std::shared_ptr<InputSource>& input, QPDFObjGen id, bool withHeader);

private:
    std::map<std::string, TokenValue> entries_;
};

}  // namespace velmora::pdi
