#include <memory>
#include <string>
#include <vector>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONArray.h"
#include "framework/json/KelJSONData.h"
#include "framework/json/KelJSONObject.h"
#include "framework/log/K.h"
#include "framework/utils/HexDigits.h"
#include "platform/core/TextCodec.h"

namespace Kelmont {
namespace {

constexpr std::string_view kTooManyClosing = "KelJSON Parse: To many closing brackets.";
constexpr std::string_view kQuotesMissed = "KelJSON Parse: Quotation marks seems to be missed up.";
constexpr std::string_view kBadEscape = "KelJSON Parse: Bad \\u escape: four hexadecimal digits expected.";
constexpr std::string_view kTooDeep = "KelJSON Parse: Containers nested too deep.";

bool IsSpace(char aChar) { return aChar == ' ' || aChar == '\t' || aChar == '\n' || aChar == '\r' || aChar == '\f' || aChar == '\v'; }

std::string_view Trim(std::string_view aText) {
    while (!aText.empty() && IsSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

/// The code unit of the four hex digits at aAt; -1 when they are missing or not hex.
int ReadCodeUnit(std::string_view aText, size_t aAt) {
    if (aAt + 4 > aText.size())
        return -1;
    int unit = 0;
    for (size_t i = aAt; i < aAt + 4; ++i) {
        const int digit = HexDigits::Value(aText[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// One pass over the text. Inputs are UTF-8: every character the reader acts on is ASCII, and the
// bytes of other characters are kept inside quotes and dropped outside, as whole characters are.
class Parser {
public:
    explicit Parser(std::string_view aText) : _text(aText) {}

    KelJSONResult Run() {
        for (size_t i = 0; i < _text.size(); ++i) {
            const char c = _text[i];
            if (c == '\n' || c == '\r')
                continue;
            if (c == '"') {
                _inQuotes = !_inQuotes;
                continue;
            }
            if (c == '\\') {
                if (!_inQuotes) {
                    ++i; // the backslash and the character after it are skipped
                    continue;
                }
                if (!Escape(i))
                    return Fail(kBadEscape);
                continue;
            }
            if (_inQuotes) {
                _token += c;
                continue;
            }
            switch (c) {
            case ':':
                _pendingKey.assign(_token); // both keep their buffers for the next member
                _token.clear();
                break;
            case ',':
                if (!_token.empty() && _current)
                    AddScalar(_pendingKey);
                _pendingKey.clear();
                _token.clear();
                break;
            case '{':
            case '[':
                if (static_cast<int>(_stack.size()) >= KelJSON::kMaxDepth)
                    return Fail(kTooDeep);
                Open(c == '{');
                break;
            case '}':
            case ']':
                if (_stack.empty())
                    return Fail(kTooManyClosing);
                Close();
                break;
            default:
                if ((c >= '0' && c <= '9') || c == '-')
                    _token += c;
                break;
            }
        }
        if (_inQuotes)
            return Fail(kQuotesMissed);
        // A text cut short (a truncated save) still reads as its whole document so far: the
        // outermost open container, not the one the text happened to end in.
        if (!_stack.empty())
            return KelJSONResult::Success(KelJSONNode(_outermost));
        return KelJSONResult::Success(_current ? KelJSONNode(_current) : KelJSONNode());
    }

private:
    KelJSONResult Fail(std::string_view aMessage) {
        K::Error(aMessage);
        return KelJSONResult::Failure(std::string(aMessage));
    }

    void AddScalar(std::string_view aKey) { _current->Add(aKey, KelJSONNode(KelJSONData::Create(_token))); }

    void Open(bool aObject) {
        std::shared_ptr<KelJSONItem> container;
        if (aObject) {
            container = KelJSONObject::Create();
        } else {
            container = KelJSONArray::Create();
        }
        _stack.push_back(container);
        if (_current) {
            _current->Add(Trim(_pendingKey), KelJSONNode(container));
        } else {
            _outermost = container;
        }
        _current = std::move(container);
        _pendingKey.clear();
        _token.clear();
    }

    void Close() {
        _stack.pop_back();
        if (!_token.empty() && _current)
            AddScalar(Trim(_pendingKey));
        _pendingKey.clear();
        _token.clear();
        if (!_stack.empty())
            _current = _stack.back(); // otherwise the popped root stays current
    }

    /// The escape at aAt (a backslash inside quotes); advances aAt to its last character.
    bool Escape(size_t& aAt) {
        if (aAt + 1 >= _text.size()) {
            ++aAt; // a backslash at the very end: nothing follows, and the text ends inside quotes
            return true;
        }
        const char next = _text[++aAt];
        switch (next) {
        case 'b': _token += '\b'; return true;
        case 'f': _token += '\f'; return true;
        case 'n': _token += '\n'; return true;
        case 'r': _token += '\r'; return true;
        case 't': _token += '\t'; return true;
        case 'u': return UnicodeEscape(aAt);
        default: _token += next; return true;
        }
    }

    /// \uXXXX, aAt on the 'u'. A high surrogate followed by an escaped low one makes one character;
    /// a lone surrogate becomes U+FFFD.
    bool UnicodeEscape(size_t& aAt) {
        const int unit = ReadCodeUnit(_text, aAt + 1);
        if (unit < 0)
            return false;
        aAt += 4;
        char32_t codePoint = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF && aAt + 2 < _text.size() && _text[aAt + 1] == '\\' && _text[aAt + 2] == 'u') {
            const int low = ReadCodeUnit(_text, aAt + 3);
            if (low < 0)
                return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
                aAt += 6;
            }
        }
        Platform::TextCodec::AppendUtf8(_token, codePoint);
        return true;
    }

    std::string_view _text;
    std::vector<std::shared_ptr<KelJSONItem>> _stack; // open containers
    std::shared_ptr<KelJSONItem> _current;            // where completed members go
    std::shared_ptr<KelJSONItem> _outermost;          // the first container, which holds all others
    std::string _token;
    std::string _pendingKey;
    bool _inQuotes = false;
};

} // namespace

KelJSONResult KelJSON::Parse(std::string_view aJSON) { return Parser(aJSON).Run(); }

} // namespace Kelmont
