#include "pdf/import/TokenDictionary.h"

#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>

namespace velmora::pdi {

namespace {

using Token = QPDFTokenizer::Token;

// Far beyond what the dictionaries of a document's facts hold; deeper is left to qpdf.
constexpr int kDeepestSkipped = 64;

// The tokens of an input, read ahead as far as a reference needs ("n g R").
class Tokens {
public:
    explicit Tokens(const std::shared_ptr<InputSource>& input) : input_(input) { tokenizer_.allowEOF(); }

    const Token& peek(size_t ahead)
    {
        while (ahead_.size() <= ahead) {
            Token token = tokenizer_.readToken(input_, input_->getName(), true);
            // A token qpdf reads with a warning (a stray # in a name, a bad character)
            // would be read by qpdf's repair, not here.
            if (token.getType() == QPDFTokenizer::tt_bad || !token.getErrorMessage().empty())
                Unusual("a damaged token");
            ahead_.push_back(std::move(token));
        }
        return ahead_[ahead];
    }

    Token next()
    {
        peek(0);
        Token token = std::move(ahead_.front());
        ahead_.pop_front();
        return token;
    }

    // Reads the references that follow, as long as each is written plainly: digits,
    // blanks, digits, blanks and R, then a blank or a delimiter (what qpdf's tokenizer
    // splits into two integers and the keyword R). Anything else is left to the
    // tokens. A page tree node lists a whole document's pages this way, and taking each
    // of them through the tokenizer took as long as the rest of the facts together.
    void plainReferences(std::vector<QPDFObjGen>* into)
    {
        if (!ahead_.empty())
            return;
        const qpdf_offset_t start = input_->tell();
        std::string window;
        bool ended = false;
        // The byte at `i`, reading on as needed; false at the end of the input.
        // Read in chunks that grow from a few references (a destination's one) to many
        // (a node listing a whole document's pages).
        size_t chunkSize = 64;
        auto at = [&](size_t i, char& ch) {
            while (i >= window.size() && !ended) {
                char chunk[4096];
                const size_t n = input_->read(chunk, chunkSize);
                chunkSize = std::min(sizeof chunk, 2 * chunkSize);
                if (n == 0)
                    ended = true;
                window.append(chunk, n);
            }
            if (i >= window.size())
                return false;
            ch = window[i];
            return true;
        };
        auto blank = [](char ch) {
            return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t' || ch == '\f' || ch == '\0';
        };
        auto delimiter = [](char ch) { return std::strchr("()<>[]{}/%", ch) != nullptr && ch != '\0'; };
        // Digits from `i`, followed by at least one blank, skipped.
        auto number = [&](size_t& i, long long& value) {
            char ch = 0;
            const size_t first = i;
            value = 0;
            while (at(i, ch) && ch >= '0' && ch <= '9') {
                if (value > (std::numeric_limits<int>::max() - (ch - '0')) / 10)
                    return false;
                value = value * 10 + (ch - '0');
                ++i;
            }
            if (i == first || !at(i, ch) || !blank(ch))
                return false;
            while (at(i, ch) && blank(ch))
                ++i;
            return true;
        };
        size_t read = 0;
        for (;;) {
            size_t i = read;
            char ch = 0;
            while (at(i, ch) && blank(ch))
                ++i;
            long long object = 0;
            long long generation = 0;
            if (!number(i, object) || !number(i, generation) || object == 0 || !at(i, ch) || ch != 'R' ||
                !at(i + 1, ch) || !(blank(ch) || delimiter(ch)))
                break;
            read = i + 1;
            if (into)
                into->emplace_back(static_cast<int>(object), static_cast<int>(generation));
        }
        input_->seek(start + static_cast<qpdf_offset_t>(read), SEEK_SET);
    }

private:
    std::shared_ptr<InputSource> input_;
    QPDFTokenizer tokenizer_;
    std::deque<Token> ahead_;
};

}  // namespace

long long IntegerOfToken(const Token& token)
{
    if (token.getType() != QPDFTokenizer::tt_integer)
        Unusual("no integer");
    const std::string& text = token.getValue();
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    long long value = 0;
    auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end)
        Unusual("an integer out of range");
    return value;
}

namespace {

long long IntegerOf(const Token& token)
{
    return IntegerOfToken(token);
}

bool IsInteger(const Token& token)
{
    return token.getType() == QPDFTokenizer::tt_integer;
}

// How much of a value is kept: nothing but its kind, its own value (an array's
// references only), or every part of it.
enum class Keep { Kind, Value, Whole };

TokenValue ReadValue(Tokens& tokens, int depth, Keep keep);

// The entries of a dictionary whose "<<" was read, up to its ">>"; every one kept when
// `keys` is empty (and `keep` is not Kind). Names are compared as qpdf compares them,
// by what their # escapes stand for.
void ReadEntries(Tokens& tokens, int depth, Keep keep, const std::vector<std::string>& keys,
                 std::map<std::string, TokenValue>& entries)
{
    for (;;) {
        Token key = tokens.next();
        if (key.getType() == QPDFTokenizer::tt_dict_close)
            return;
        if (key.getType() != QPDFTokenizer::tt_name)
            Unusual("a dictionary key that is no name");
        const bool wanted =
            keep != Keep::Kind && (keys.empty() || std::find(keys.begin(), keys.end(), key.getValue()) != keys.end());
        TokenValue value = ReadValue(tokens, depth + 1, wanted ? keep : Keep::Kind);
        // Of a key given twice (LaTeX's hyperref writes some), qpdf keeps the last.
        if (wanted)
            entries.insert_or_assign(key.getValue(), std::move(value));
    }
}

TokenValue ReadValue(Tokens& tokens, int depth, Keep keep)
{
    if (depth > kDeepestSkipped)
        Unusual("objects nested too deep");
    Token token = tokens.next();
    TokenValue value;
    switch (token.getType()) {
    case QPDFTokenizer::tt_integer:
        value.kind = TokenValue::Kind::Integer;
        value.integer = IntegerOf(token);
        if (IsInteger(tokens.peek(0)) && tokens.peek(1).isWord("R")) {
            const long long generation = IntegerOf(tokens.next());
            tokens.next();
            if (value.integer <= 0 || value.integer > std::numeric_limits<int>::max() || generation < 0
                || generation > std::numeric_limits<int>::max())
                Unusual("a reference to no object");
            value.kind = TokenValue::Kind::Reference;
            value.reference = QPDFObjGen(static_cast<int>(value.integer), static_cast<int>(generation));
        }
        return value;
    case QPDFTokenizer::tt_name:
        value.kind = TokenValue::Kind::Name;
        value.text = token.getValue();
        return value;
    case QPDFTokenizer::tt_string:
        value.kind = TokenValue::Kind::String;
        if (keep != Keep::Kind)
            value.text = token.getValue();
        return value;
    case QPDFTokenizer::tt_null: value.kind = TokenValue::Kind::Null; return value;
    case QPDFTokenizer::tt_real:
        value.kind = TokenValue::Kind::Real;
        if (keep != Keep::Kind) {
            // As qpdf reads a real: plain digits and a point, in any locale.
            const std::string& text = token.getValue();
            const char* begin = text.data();
            const char* end = begin + text.size();
            if (begin != end && *begin == '+')
                ++begin;
            auto [at, error] = std::from_chars(begin, end, value.real);
            if (error != std::errc() || at != end)
                Unusual("a real out of range");
        }
        return value;
    case QPDFTokenizer::tt_bool: return value;
    case QPDFTokenizer::tt_array_open: {
        value.kind = TokenValue::Kind::References;
        const bool keepRefs = keep != Keep::Kind;
        // References as items of an array of other values too, when it is kept whole.
        auto asItems = [&value](const std::vector<QPDFObjGen>& references) {
            for (const QPDFObjGen& reference : references) {
                TokenValue item;
                item.kind = TokenValue::Kind::Reference;
                item.reference = reference;
                value.items.push_back(std::move(item));
            }
        };
        std::vector<QPDFObjGen> plain;
        for (;;) {
            const bool references = value.kind == TokenValue::Kind::References;
            plain.clear();
            tokens.plainReferences(keepRefs && references ? &value.references
                                   : keep == Keep::Whole ? &plain
                                                         : nullptr);
            asItems(plain);
            if (tokens.peek(0).getType() == QPDFTokenizer::tt_array_close)
                break;
            TokenValue item = ReadValue(tokens, depth + 1, keep == Keep::Whole ? Keep::Whole : Keep::Kind);
            if (item.kind != TokenValue::Kind::Reference && references) {
                value.kind = TokenValue::Kind::Array;
                if (keep == Keep::Whole)
                    asItems(value.references);
            }
            if (value.kind == TokenValue::Kind::References) {
                if (keepRefs)
                    value.references.push_back(item.reference);
            } else if (keep == Keep::Whole) {
                value.items.push_back(std::move(item));
            }
        }
        tokens.next();
        if (value.kind != TokenValue::Kind::References)
            value.references.clear();
        return value;
    }
    case QPDFTokenizer::tt_dict_open: {
        value.kind = TokenValue::Kind::Dictionary;
        std::map<std::string, TokenValue> entries;
        ReadEntries(tokens, depth, keep == Keep::Whole ? Keep::Whole : Keep::Kind, {}, entries);
        for (auto& [key, item] : entries) {
            TokenValue name;
            name.kind = TokenValue::Kind::Name;
            name.text = key;
            value.items.push_back(std::move(name));
            value.items.push_back(std::move(item));
        }
        return value;
    }
    default:
        // A keyword (a lone R among them), a brace, the end of the input.
        Unusual("an unexpected token");
    }
}

// The header "n g obj" of object `id`.
void ReadHeader(Tokens& tokens, QPDFObjGen id)
{
    const Token number = tokens.next();
    const Token generation = tokens.next();
    // Another object at the offset is damage qpdf repairs by reading the whole file.
    if (!IsInteger(number) || !IsInteger(generation) || !tokens.next().isWord("obj") || IntegerOf(number) != id.getObj()
        || IntegerOf(generation) != id.getGen())
        Unusual("no header of the object at its offset");
}

}  // namespace

TokenDictionary::TokenDictionary(const std::shared_ptr<InputSource>& input, QPDFObjGen id, bool withHeader,
                                 const std::vector<std::string>& keys)
{
    Tokens tokens(input);
    if (withHeader)
        ReadHeader(tokens, id);
    if (tokens.next().getType() != QPDFTokenizer::tt_dict_open)
        Unusual("not a dictionary");
    ReadEntries(tokens, 0, Keep::Value, keys, entries_);
    // A stream is no dictionary for qpdf; a missing "endobj" it warns about.
    if (withHeader && !tokens.next().isWord("endobj"))
        Unusual("no endobj after the dictionary");
}

TokenValue TokenDictionary::readObject(const std::shared_ptr<InputSource>& input, QPDFObjGen id, bool withHeader)
{
    Tokens tokens(input);
    if (withHeader)
        ReadHeader(tokens, id);
    TokenValue value = ReadValue(tokens, 0, Keep::Whole);
    // A stream's dictionary is followed by "stream": a stream is no value read here.
    if (withHeader && !tokens.next().isWord("endobj"))
        Unusual("no endobj after the object");
    return value;
}

const TokenValue* TokenDictionary::find(const std::string& key) const
{
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace velmora::pdi
