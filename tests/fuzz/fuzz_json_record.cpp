// Any text read into a record with a field of every type the mapper knows (and some it skips):
// reading must return, and the record written back must read to the same exact values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json/KelJSON.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "tests/fuzz/FuzzCheck.h"

using Kelmont::KelJSON;

namespace {

enum class Mode : int32_t { Off = 0, On = 1, Auto = 2 };
const Platform::EnumInfo& DescribeEnum(Mode) {
    // Built on the first call and kept for the life of the process, which is what makes returning
    // a reference valid.
    static const auto info = Platform::EnumInfo::Make<Mode>("Mode", {{"Off", Mode::Off}, {"On", Mode::On}, {"Auto", Mode::Auto}});
    return info;
}

struct Inner {
    int32_t a = 0;
    static void Describe(Platform::TypeBuilder<Inner>& aType) { aType.Field("a", &Inner::a).Json("a"); }
};

// One field for each kind of value the mapper meets, each with a visible default. The last three
// are of kinds it skips, and the fuzz target compares them with the defaults given here, so a
// change to one of those has to be made in both places.
struct Record {
    std::string text = "text";
    int32_t number = 1;
    float ratio = 0.5f;
    bool flag = true;
    Platform::Vec2 v2{1, 2};
    Platform::Vec3 v3{1, 2, 3};
    Platform::Quat rotation;
    Platform::Color color{1, 0, 0, 1};
    Mode mode = Mode::Auto;
    Platform::LayerMask mask{1u};
    std::vector<float> floats{0.5f, 1.0f};
    std::vector<int32_t> ints{1, 2};
    // A quarter is exact in binary, so the later test with == is reliable.
    double unsupportedDouble = 0.25;
    std::vector<std::string> unsupportedTexts{"a"};
    Inner unsupportedRecord;

    static void Describe(Platform::TypeBuilder<Record>& aType) {
        aType.Field("text", &Record::text).Json("text");
        aType.Field("number", &Record::number).Json("number");
        aType.Field("ratio", &Record::ratio).Json("ratio");
        aType.Field("flag", &Record::flag).Json("flag");
        aType.Field("v2", &Record::v2).Json("v2");
        aType.Field("v3", &Record::v3).Json("v3");
        aType.Field("rotation", &Record::rotation).Json("rotation");
        aType.Field("color", &Record::color).Json("color");
        aType.Field("mode", &Record::mode).Json("mode");
        aType.Field("mask", &Record::mask).Json("mask");
        aType.Field("floats", &Record::floats).Json("floats");
        aType.Field("ints", &Record::ints).Json("ints");
        // The skipped fields still get JSON names. Input can therefore address "d", "texts" and
        // "inner", and if they stay untouched it is because of their type and not for want of a
        // key.
        aType.Field("unsupportedDouble", &Record::unsupportedDouble).Json("d");
        aType.Field("unsupportedTexts", &Record::unsupportedTexts).Json("texts");
        aType.Field("unsupportedRecord", &Record::unsupportedRecord).Json("inner");
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::LogSink::SetConsoleEnabled(false);
    return 0;
}

// Text that does not parse ends the run early; the rest is about records. The record is filled
// from the input, written, and read into a second one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const auto parsed = KelJSON::Parse(std::string_view(reinterpret_cast<const char*>(aData), aSize));
    if (parsed.Failed())
        return 0;
    Record record;
    KelJSON::Deserialize(parsed.Root(), record);
    FUZZ_CHECK(record.unsupportedDouble == 0.25 && record.unsupportedTexts.size() == 1 && record.unsupportedRecord.a == 0,
               "unsupported fields are left alone");

    // The round trip starts from the record and not from the input, which may hold values of the
    // wrong type or keys the record lacks. Only what the first read accepted has to survive.
    const std::string written = KelJSON::Serialize(record).ToString();
    const auto reread = KelJSON::Parse(written);
    FUZZ_CHECK(reread.Succeeded() && reread.Root().IsObject(), "a written record reads again");
    // Starts from the same defaults as record. If the writer dropped number while it held 5, and
    // reading left the absent field alone, copy would keep 1 and the check would fail; a dropped 1
    // would go unnoticed.
    Record copy;
    KelJSON::Deserialize(reread.Root(), copy);
    // Floats travel with seven significant digits and masks keep only named layers; the rest is exact.
    FUZZ_CHECK(copy.text == record.text, "text round-trips");
    FUZZ_CHECK(copy.number == record.number, "int round-trips");
    FUZZ_CHECK(copy.flag == record.flag, "bool round-trips");
    FUZZ_CHECK(copy.mode == record.mode, "enumeration round-trips");
    FUZZ_CHECK(copy.ints == record.ints, "int array round-trips");
    // The length alone is compared because the digits written may not restore each float exactly.
    FUZZ_CHECK(copy.floats.size() == record.floats.size(), "float array keeps its length");
    return 0;
}
