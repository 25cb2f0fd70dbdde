/*
 * Text helpers for colours, labels, numbers and paths, plus a lookup that follows a dotted member
 * path through described types. The simple helpers work on ASCII characters and answer malformed
 * input with a fallback value or an empty optional. The lookup splits its path at the dots and
 * then takes one of two routes: a registry of static getters, filled beforehand through
 * AddStaticMember, or a step-by-step walk from a given object. Both routes report failure in the
 * result's error text, and the result's holder keeps alive whatever temporary value its pointers
 * refer to.
 */
#include "framework/utils/StringExtension.h"

#include <charconv>
#include <map>
#include <vector>

#include "framework/log/K.h"
#include "framework/utils/HexDigits.h"
#include "platform/core/AsciiText.h"

namespace Kelmont {
namespace {

bool IsUpper(char aChar) { return aChar >= 'A' && aChar <= 'Z'; }
bool IsDigit(char aChar) { return aChar >= '0' && aChar <= '9'; }
char ToUpper(char aChar) { return aChar >= 'a' && aChar <= 'z' ? static_cast<char>(aChar - 'a' + 'A') : aChar; }

// A backslash counts only when the path has no slash at all, so "a/b\c" gives 1, not 3.
size_t LastSeparator(std::string_view aPath) {
    const size_t slash = aPath.rfind('/');
    return slash != std::string_view::npos ? slash : aPath.rfind('\\');
}

} // namespace

std::string StringExtension::RemoveSpaces(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (const char c : aText) {
        if (c != ' ')
            out += c;
    }
    return out;
}

bool StringExtension::IsNullOrEmpty(std::string_view aText, bool aTrimSpaces) {
    return (aTrimSpaces ? Platform::AsciiText::Trim(aText) : aText).empty();
}

// The length after an optional '#' picks the form: 3 to 5 characters are read as one digit per
// channel, 6 or more as two. Only lengths 4 and 8 carry alpha; the others come out opaque.
std::optional<Platform::Color> StringExtension::TryHexToColor(std::string_view aHex) {
    if (!aHex.empty() && aHex.front() == '#') {
        aHex.remove_prefix(1);
    }
    if (aHex.size() < 3) {
        return std::nullopt;
    }
    if (aHex.size() > 5) {
        const int r = HexDigits::Byte(aHex, 0);
        const int g = HexDigits::Byte(aHex, 2);
        const int b = HexDigits::Byte(aHex, 4);
        const int a = aHex.size() == 8 ? HexDigits::Byte(aHex, 6) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0)
            return std::nullopt;
        return Platform::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    const int r = HexDigits::Value(aHex[0]);
    const int g = HexDigits::Value(aHex[1]);
    const int b = HexDigits::Value(aHex[2]);
    const int a = aHex.size() == 4 ? HexDigits::Value(aHex[3]) : 15;
    if (r < 0 || g < 0 || b < 0 || a < 0)
        return std::nullopt;
    // Multiplying by 17 doubles the digit, since d * 17 = d * 16 + d: "f80" becomes 255, 136, 0,
    // the same colour as "ff8800". The default alpha digit 15 becomes 255.
    return Platform::Color(r * 17 / 255.0f, g * 17 / 255.0f, b * 17 / 255.0f, a * 17 / 255.0f);
}

Platform::Color StringExtension::HexToColor(std::string_view aHex) {
    if (const auto color = TryHexToColor(aHex)) {
        return *color;
    }
    K::Warning("[StringExtension] `" + std::string(aHex) + "` is no hex colour; read as (0, 0, 0, 0)");
    return Platform::Color::Clear();
}

// Starts a new word at each underscore, capital and run of digits: "maxHP_2" becomes "Max H P 2".
// The previous character is taken from the input, not from the output, so a capital or digit after
// an underscore gets no second space.
std::string StringExtension::Nicify(std::string_view aText) {
    std::string out;
    if (aText.empty()) {
        return out;
    }
    // Each input character adds at most a space and itself, so twice the length is enough.
    out.reserve(aText.size() * 2);
    out += ToUpper(aText[0]);
    for (size_t i = 1; i < aText.size(); ++i) {
        const char c = aText[i];
        const char previous = aText[i - 1];
        if (c == '_') {
            out += ' ';
            continue;
        }
        if (IsUpper(c) && previous != '_' && previous != ' ') {
            out += ' ';
        } else if (IsDigit(c) && previous != ' ' && previous != '_' && !IsDigit(previous)) {
            out += ' ';
        }
        out += c;
    }
    return out;
}

// Only empty text gives aDefaultValue; malformed text gives 0. Signs, exponents and spaces count
// as malformed, so "-1" and "1e3" give 0, while ".5" gives 0.5.
float StringExtension::ToFloat(std::string_view aText, float aDefaultValue) {
    if (aText.empty()) {
        return aDefaultValue;
    }
    int points = 0;
    int digits = 0;
    for (const char c : aText) {
        if (c == '.') {
            ++points;
        } else if (IsDigit(c)) {
            ++digits;
        } else {
            return 0.0f;
        }
    }
    if (points > 1 || digits == 0) {
        return 0.0f;
    }
    float value = 0.0f;
    // from_chars ignores the locale, so '.' is the decimal point everywhere. A number too large
    // for a float sets an error and ends as 0.
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), value, std::chars_format::fixed);
    return error == std::errc() && end == aText.data() + aText.size() ? value : 0.0f;
}

// Cuts the last path segment and uses '\' only when the path has no '/'. "a/b/c" gives "a/b"; a
// path without a separator comes back whole.
std::string StringExtension::Parent(std::string_view aPath) {
    if (aPath.size() <= 1) {
        return std::string(aPath);
    }
    const char separator = aPath.find('/') != std::string_view::npos ? '/' : '\\';
    const size_t last = aPath.rfind(separator);
    if (last == std::string_view::npos) {
        return std::string(aPath);
    }
    // A trailing separator belongs to the last segment, and the parent then keeps its own: "a/b/"
    // gives "a/", and "a/" has no earlier separator and stays as it is.
    if (last == aPath.size() - 1) {
        const size_t before = last == 0 ? std::string_view::npos : aPath.rfind(separator, last - 1);
        if (before == std::string_view::npos) {
            return std::string(aPath);
        }
        return std::string(aPath.substr(0, before + 1));
    }
    return std::string(aPath.substr(0, last));
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath) {
    if (aPath.size() < 2) {
        return std::string(aPath);
    }
    size_t separator = LastSeparator(aPath);
    const size_t dot = aPath.rfind('.');
    // The dot must follow the last separator to start an extension, so "dir/file.txt" gives "file"
    // while the dot in "dir.v1/sub/" is left alone.
    if (dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator)) {
        aPath = aPath.substr(0, dot);
    }
    // With the trailing separator dropped, the one before it has to be searched again:
    // "dir.v1/sub/" becomes "dir.v1/sub" and gives "sub".
    if (separator != std::string_view::npos && separator == aPath.size() - 1) {
        aPath = aPath.substr(0, separator);
        separator = LastSeparator(aPath);
    }
    return std::string(separator == std::string_view::npos ? aPath : aPath.substr(separator + 1));
}

} // namespace Kelmont

namespace Kelmont {
// Keeps empty parts, so "a..b" split at '.' gives "a", "", "b", and empty text gives one empty
// part. The parts are views into aText and must not outlive its characters.
std::vector<std::string_view> StringExtension::Split(std::string_view aText, char aSeparator) {
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (true) {
        const size_t separator = aText.find(aSeparator, at);
        parts.push_back(aText.substr(at, separator == std::string_view::npos ? std::string_view::npos : separator - at));
        if (separator == std::string_view::npos)
            return parts;
        at = separator + 1;
    }
}

namespace {

struct StaticMember {
    // std::type_index has no default constructor, and the map's operator[] needs a
    // default-constructible entry, hence the explicit void.
    std::type_index valueType = typeid(void);
    std::function<std::shared_ptr<void>()> getter;
};

// Keyed by the type's description and the member name.
std::map<std::pair<const Platform::TypeInfo*, std::string>, StaticMember>& StaticMembers() {
    // Built on first use, so a registration that runs during static initialisation finds a ready
    // map.
    static std::map<std::pair<const Platform::TypeInfo*, std::string>, StaticMember> members;
    return members;
}

std::vector<std::string_view> SplitPath(std::string_view aPath) { return StringExtension::Split(aPath, '.'); }

} // namespace

void StringExtension::AddStaticMember(const Platform::TypeInfo& aType, std::string aMember, std::type_index aValueType,
                                      StaticGetter aGetter) {
    // The key holds the address of aType, so that description must stay in place for lookups to
    // match. Registering the same member again replaces the earlier getter.
    StaticMembers()[{&aType, std::move(aMember)}] = {aValueType, std::move(aGetter)};
}

void StringExtension::ReportEvalError(std::string_view aPath, const std::string& aMessage) {
    K::Error("EvalAsProperty error (" + aMessage + ")\n  at path `" + std::string(aPath) + "`", "StringExtension");
}

// Without aType the path names a static member, and success fills holder, value and type. With
// aType it starts at aSelf, and success fills field, owner and type. The caller must keep the
// result while it uses value or owner, because they may point into holder.
StringExtension::EvalResult StringExtension::Walk(std::string_view aPath, const Platform::TypeInfo* aType, const void* aSelf) {
    EvalResult result;
    const auto parts = SplitPath(aPath);
    if (aType == nullptr) {
        // Static form: "Type.Member", the type possibly with namespaces written with dots.
        if (parts.size() < 2) {
            result.error = "Path `" + std::string(aPath) + "` names no type and member";
            return result;
        }
        std::string typeName;
        // The last part is the member and the rest form the type name: "A.B.Member" looks for type
        // "A::B".
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            typeName += (i == 0 ? "" : "::") + std::string(parts[i]);
        }
        const Platform::TypeInfo* type = Platform::TypeInfo::Find(typeName);
        if (type == nullptr) {
            result.error = "Type " + typeName + " could not be found in any of the domain assemblies";
            return result;
        }
        const auto found = StaticMembers().find({type, std::string(parts.back())});
        if (found == StaticMembers().end()) {
            result.error = "Type " + typeName + " has no registered static member " + std::string(parts.back());
            return result;
        }
        result.holder = found->second.getter();
        result.value = result.holder.get();
        result.type = found->second.valueType;
        return result;
    }
    const Platform::TypeInfo* type = aType;
    const void* self = aSelf;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A null found by the previous step is reported here, under that step's name. The test
        // must precede FindField, because type can be null as well.
        if (self == nullptr) {
            result.error = "`" + std::string(parts[i - 1]) + "` is none";
            return result;
        }
        const Platform::FieldInfo* field = type->FindField(parts[i]);
        if (field == nullptr) {
            result.error = "Type " + type->Name() + " has no described member " + std::string(parts[i]);
            return result;
        }
        // The last member is located but not read, so a null value there is no error.
        if (i + 1 == parts.size()) {
            result.field = field;
            result.owner = self;
            result.type = field->Type();
            return result;
        }
        const Platform::ValueInfo& value = field->Value();
        const void* address = field->Address(self);
        // A null address means the record has no storage to point at, so a copy is read instead.
        if (address == nullptr && value.kind == Platform::ValueKind::Record) {
            // A record property: read it into a temporary to walk on.
            std::shared_ptr<void> temporary = value.record()->Create();
            if (!temporary || !field->Read(self, temporary.get())) {
                result.error = "Member " + std::string(parts[i]) + " of " + type->Name() + " cannot be read";
                return result;
            }
            // Replaced only after Read, because self may still point into the previous temporary.
            // From here the holder keeps the new copy alive for the following steps.
            result.holder = temporary;
            address = temporary.get();
        }
        if (address == nullptr) {
            result.error = "Member " + std::string(parts[i]) + " of " + type->Name() + " cannot be walked";
            return result;
        }
        if (value.kind == Platform::ValueKind::Record) {
            type = value.record();
            self = address;
        } else if (value.IsObjectKind() && value.getObject != nullptr) {
            const Platform::Object* object = value.getObject(address);
            // The type comes from the object itself, not from the field's description. A null
            // object leaves type and self null for the check at the top of the next round.
            type = object == nullptr ? nullptr : Platform::TypeInfo::Of(*object);
            if (object != nullptr && type == nullptr) {
                result.error = "Type of `" + object->GetName() + "` is not registered";
                return result;
            }
            self = type == nullptr ? nullptr : type->Self(object);
        } else if (value.IsPointerKind() && value.record != nullptr && value.getPointer != nullptr) {
            type = value.record();
            self = value.getPointer(address);
        } else {
            result.error = "Member " + std::string(parts[i]) + " of " + type->Name() + " has no members";
            return result;
        }
    }
    return result;
}

} // namespace Kelmont
