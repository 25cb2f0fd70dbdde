#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/log/K.h"
#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {

/// Text helpers: display names from identifiers, path parts, strict number and colour text.
struct StringExtension {
    /// The text without its ordinary spaces; tabs stay.
    [[nodiscard]] static std::string RemoveSpaces(std::string_view aText);
    /// Whether the text is empty, after trimming white space at both ends when aTrimSpaces.
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view aText, bool aTrimSpaces = false);

    /// The parts between every occurrence of aSeparator, empty parts kept: "a..b" at '.' gives
    /// "a", "", "b"; the empty text gives one empty part. The parts point into aText.
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view aText, char aSeparator);

    /// A hex colour: "#" optional; RRGGBB[AA] with more than five digits, else the short form
    /// RGB[A] with each digit doubled. Alpha only with exactly eight (or four) digits, else 1.
    /// None for fewer than three digits or a character that is no hex digit.
    [[nodiscard]] static std::optional<Platform::Color> TryHexToColor(std::string_view aHex);
    /// As TryHexToColor; (0, 0, 0, 0) with a warning when the text cannot be read.
    [[nodiscard]] static Platform::Color HexToColor(std::string_view aHex);

    /// An identifier as display words: "moveSpeed2" gives "Move Speed 2", "max_hp" "Max hp",
    /// "HPBar" "H P Bar".
    [[nodiscard]] static std::string Nicify(std::string_view aText);

    /// aDefaultValue for empty text; otherwise the number when the text holds only digits and
    /// at most one ".", and 0 for anything else (a sign, spaces, an exponent, a comma).
    [[nodiscard]] static float ToFloat(std::string_view aText, float aDefaultValue);

    /// "a/b/c" gives "a/b", "a/b/" gives "a/"; a path without a separator is returned as it is.
    [[nodiscard]] static std::string Parent(std::string_view aPath);
    /// The last path element without extension: "dir/file.txt" gives "file", "dir/sub/" gives
    /// "sub", "a.b/c" gives "c".
    [[nodiscard]] static std::string FileOrDirectoryName(std::string_view aPath);

    /// The value named exactly aText; otherwise aDefaultValue, and without one an error
    /// ("Value not found and defaultValue not set.") and T's zero value. T must be an
    /// enumeration described to the platform.
    template <typename T>
    [[nodiscard]] static T ToEnum(std::string_view aText, std::optional<T> aDefaultValue = std::nullopt) {
        static_assert(std::is_enum_v<T>, "T must be of type Enum.");
        static_assert(Platform::DescribedEnum<T>, "T needs a DescribeEnum next to it");
        int64_t number = 0;
        if (Platform::EnumInfoOf<T>()->ValueOf(aText, number)) {
            return static_cast<T>(number);
        }
        if (aDefaultValue) {
            return *aDefaultValue;
        }
        K::Error("[StringExtension] Value not found and defaultValue not set.");
        return T{};
    }

    /// The value at a dotted member path, read only through members described in the type
    /// registry: each element names a described field or readable property of the current
    /// value (a record, or the object a pointer or handle field points at). Any failure gives
    /// T's zero value; with aLogErrors it is reported as "EvalAsProperty error (...)".
    template <typename T, typename O>
    requires std::is_base_of_v<Platform::Object, O>
    [[nodiscard]] static T EvalAsProperty(std::string_view aPath, const O* aObject, bool aLogErrors = false) {
        if (aObject == nullptr) {
            return Eval<T>(aPath, nullptr, nullptr, aLogErrors);
        }
        (void)Platform::TypeInfo::Get<O>(); // the static type is described even when never used before
        const Platform::TypeInfo* type = Platform::TypeInfo::Of(*aObject);
        if (type == nullptr) {
            return EvalFailed<T>(aPath, "Type of `" + aObject->GetName() + "` is not registered", aLogErrors);
        }
        return Eval<T>(aPath, type, type->Self(aObject), aLogErrors);
    }
    /// The same on a described value (a record).
    template <typename T, typename V>
    requires(!std::is_pointer_v<V> && !std::is_base_of_v<Platform::Object, V>) [[nodiscard]] static T
        EvalAsProperty(std::string_view aPath, const V& aValue, bool aLogErrors = false) {
        return Eval<T>(aPath, &Platform::TypeInfo::Get<V>(), &aValue, aLogErrors);
    }
    /// Without an object: all path elements but the last name a registered type, the last one
    /// a static member registered for it with RegisterStaticMember.
    template <typename T>
    [[nodiscard]] static T EvalAsProperty(std::string_view aPath, std::nullptr_t, bool aLogErrors = false) {
        return Eval<T>(aPath, nullptr, nullptr, aLogErrors);
    }

    /// Makes a static value readable by the object-less EvalAsProperty as "TypeName.Member";
    /// the getter is kept for the program's life.
    template <typename V>
    static void RegisterStaticMember(const Platform::TypeInfo& aType, std::string aMember, std::function<V()> aGetter) {
        AddStaticMember(aType, std::move(aMember), typeid(V),
                        [getter = std::move(aGetter)]() -> std::shared_ptr<void> { return std::make_shared<V>(getter()); });
    }

private:
    using StaticGetter = std::function<std::shared_ptr<void>()>;

    /// What a walk found: the last member and the value holding it, or for the static form the
    /// value itself; or the failure's message. holder keeps temporaries alive.
    struct EvalResult {
        const Platform::FieldInfo* field = nullptr;
        const void* owner = nullptr;
        const void* value = nullptr; // static form
        std::type_index type = typeid(void);
        std::shared_ptr<void> holder;
        std::string error;
    };

    static EvalResult Walk(std::string_view aPath, const Platform::TypeInfo* aType, const void* aSelf);
    static void AddStaticMember(const Platform::TypeInfo& aType, std::string aMember, std::type_index aValueType, StaticGetter aGetter);
    static void ReportEvalError(std::string_view aPath, const std::string& aMessage);

    template <typename T>
    static T EvalFailed(std::string_view aPath, const std::string& aMessage, bool aLogErrors) {
        if (aLogErrors) {
            ReportEvalError(aPath, aMessage);
        }
        return T{};
    }

    template <typename T>
    static T Eval(std::string_view aPath, const Platform::TypeInfo* aType, const void* aSelf, bool aLogErrors) {
        EvalResult found = Walk(aPath, aType, aSelf);
        if (!found.error.empty()) {
            return EvalFailed<T>(aPath, found.error, aLogErrors);
        }
        if (found.type != std::type_index(typeid(T))) {
            return EvalFailed<T>(aPath, "The value at `" + std::string(aPath) + "` is not of the requested type", aLogErrors);
        }
        if (found.value != nullptr) {
            return *static_cast<const T*>(found.value);
        }
        T value{};
        if (!found.field->Read(found.owner, &value)) {
            return EvalFailed<T>(aPath, "The member at `" + std::string(aPath) + "` cannot be read", aLogErrors);
        }
        return value;
    }
};

} // namespace Kelmont
