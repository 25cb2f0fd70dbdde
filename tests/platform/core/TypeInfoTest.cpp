/*
 * Checks run-time type descriptions: which members a type lists, the marks on them, and how they
 * are read, written, injected and copied by code that does not know the static type. A sample type
 * may offer a static Describe that fills a builder, and a derived class names its base there to
 * bring the base's members along. The tests fetch the finished description by type, by name or
 * from an object, look up a member, and work on it through an address counted from the start of
 * the described type.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

using namespace Platform;

namespace TypeInfoSamples {

enum class Mode { Call = 0, Enable = 1, Disable = 2 };
// The unnamed argument only selects the overload. The table is built on the first call and lives
// until the program ends, so the returned reference stays valid.
inline const EnumInfo& DescribeEnum(Mode) {
    static const auto info = EnumInfo::Make<Mode>("Mode", {{"Call", Mode::Call}, {"Enable", Mode::Enable}, {"Disable", Mode::Disable}});
    return info;
}
// Has no DescribeEnum, so a member of this type reports a null enumInfo.
enum class Plain { A, B };

// A plain record with its own description but no Object base: it can be created in general, yet
// CreateObject returns null for it.
struct Range {
    float min = 0.0f;
    float max = 1.0f;
    static void Describe(TypeBuilder<Range>& aType) {
        aType.Field("min", &Range::min).Serialized().Json("min");
        aType.Field("max", &Range::max).Serialized().Json("max");
    }
};

// Has no Describe on purpose. It still gets a TypeInfo with a name, but with no fields, and
// pointers to it count as plain pointers rather than object pointers.
struct Service {
    int calls = 0;
};

class ISpeaker {
public:
    virtual ~ISpeaker() = default;
};

// A second base ahead of Object, so the Object part does not sit at offset 0.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {1, 2, 3};
};

class Thing : public Padding, public Object {
public:
    int count = 3;
    std::string label = "thing";
    Service* service = nullptr;
    static void Describe(TypeBuilder<Thing>& aType) {
        aType.Field("count", &Thing::count).Serialized().Json("count");
        aType.Field("label", &Thing::label).Serialized();
        // Without the Serialized mark CopyFields leaves this member alone. The argument is what
        // InjectKey gives back.
        aType.Field("service", &Thing::service).Inject("main");
    }
};

// Gathers the member kinds the tests go through, on top of the three that come from Thing. The
// defaults matter: the copy test tells copied from skipped members by whether they still hold
// them.
class Crate : public Thing, public ISpeaker {
public:
    Mode mode = Mode::Call;
    Plain plain = Plain::A;
    std::vector<int> numbers;
    std::array<float, 2> pair{0.0f, 0.0f};
    Range range;
    std::vector<Range> ranges;
    Thing* link = nullptr;
    Ref<Thing> weak;
    std::shared_ptr<Service> shared;
    int transient = 7; // described without marks: never copied
    int Volume() const { return _volume; }
    Crate& SetVolume(int aVolume) {
        _volume = aVolume;
        return *this;
    }
    void SetHelper(Service* aService) { helper = aService; }
    // Declared after the setter that fills it and described only through that setter, so the
    // description can write it but not read it.
    Service* helper = nullptr;

    static void Describe(TypeBuilder<Crate>& aType) {
        // Brings in count, label and service, which then stand ahead of the twelve members
        // described below.
        aType.Base<Thing>();
        aType.Field("mode", &Crate::mode).Serialized().Json("mode");
        aType.Field("plain", &Crate::plain).Serialized();
        aType.Field("numbers", &Crate::numbers).Serialized().Json("numbers");
        aType.Field("pair", &Crate::pair).Serialized();
        aType.Field("range", &Crate::range).Serialized().Json("range");
        aType.Field("ranges", &Crate::ranges).Serialized();
        aType.Field("link", &Crate::link).Serialized();
        aType.Field("weak", &Crate::weak).Serialized();
        aType.Field("shared", &Crate::shared).Inject();
        aType.Field("transient", &Crate::transient);
        // SetVolume returns a reference for chaining while SetHelper returns void, so the builder
        // has to take both forms of setter.
        aType.Property("volume", &Crate::Volume, &Crate::SetVolume).Serialized().Preference("crate_volume");
        aType.Property("helper", &Crate::SetHelper).Inject();
    }

private:
    int _volume = 5;
};

// The pure virtual Run means no instance can exist, so CanCreate is false and CreateObject returns
// null even though the type is an Object.
class Abstract : public Object {
public:
    virtual void Run() = 0;
    static void Describe(TypeBuilder<Abstract>&) {}
};

} // namespace TypeInfoSamples

// The qualified name is needed here, because the using directive for the sample namespace comes
// only after this line.
PLATFORM_REGISTER_TYPE(TypeInfoSamples::Crate)

using namespace TypeInfoSamples;

namespace {

std::vector<std::string> Names(const std::vector<FieldInfo>& aFields) {
    std::vector<std::string> names;
    for (const FieldInfo& field : aFields)
        names.push_back(field.Name());
    return names;
}

} // namespace

TEST(TypeInfo, ListsBaseFieldsBeforeOwnFieldsInDescribedOrder) {
    const TypeInfo& crate = TypeInfo::Get<Crate>();
    // Three inherited names and twelve own ones, with the properties in the same sequence as the
    // plain fields.
    EXPECT_EQ(Names(crate.Fields()), (std::vector<std::string>{"count", "label", "service", "mode", "plain", "numbers", "pair", "range",
                                                               "ranges", "link", "weak", "shared", "transient", "volume", "helper"}));
    ASSERT_EQ(crate.DeclaredFields().size(), 12u);
    EXPECT_EQ(crate.DeclaredFields().front()->Name(), "mode");
    // Addresses are compared, not contents: a type has a single TypeInfo, and an inherited field
    // still names the class that described it.
    EXPECT_EQ(&crate.FindField("count")->DeclaringType(), &TypeInfo::Get<Thing>());
    EXPECT_EQ(&crate.FindField("mode")->DeclaringType(), &crate);
    EXPECT_TRUE(crate.IsA(TypeInfo::Get<Thing>()));
    EXPECT_FALSE(TypeInfo::Get<Thing>().IsA(crate));
}

TEST(TypeInfo, IsFoundByShortAndFullNameAndByDynamicType) {
    EXPECT_EQ(TypeInfo::Find("Crate"), &TypeInfo::Get<Crate>());
    EXPECT_EQ(TypeInfo::Find("TypeInfoSamples::Crate"), &TypeInfo::Get<Crate>());
    EXPECT_EQ(TypeInfo::Find("NoSuchType"), nullptr);
    Crate crate;
    // The static type is now Object, so Of can find Crate only through the dynamic type.
    const Object& asObject = crate;
    EXPECT_EQ(TypeInfo::Of(asObject), &TypeInfo::Get<Crate>());
}

TEST(TypeInfo, CarriesMarksAndKeys) {
    const TypeInfo& crate = TypeInfo::Get<Crate>();
    const FieldInfo* service = crate.FindField("service");
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->IsInjected());
    EXPECT_FALSE(service->IsSerialized());
    EXPECT_EQ(service->InjectKey(), "main");
    EXPECT_EQ(crate.FindField("shared")->InjectKey(), "");
    EXPECT_EQ(crate.FindFieldByJsonKey("numbers"), crate.FindField("numbers"));
    EXPECT_EQ(crate.FindField("volume")->PreferenceKey(), "crate_volume");
    std::vector<std::string> injected;
    // The filter covers inherited members and properties as well, and keeps the described order:
    // service comes from Thing, and helper is a property.
    for (const FieldInfo* field : crate.FieldsWith(FieldMark::Inject))
        injected.push_back(field->Name());
    EXPECT_EQ(injected, (std::vector<std::string>{"service", "shared", "helper"}));
}

TEST(TypeInfo, ReportsTheKindOfEachMember) {
    const TypeInfo& crate = TypeInfo::Get<Crate>();
    // The pointed-to type decides the pointer kind: Service is no Object, so service is a Pointer,
    // while link points to a Thing and is an ObjectPointer. A vector and an array are both a List,
    // and a property takes the kind of its value.
    const struct {
        const char* field;
        ValueKind kind;
    } cases[] = {
        {"count", ValueKind::Int},       {"label", ValueKind::String},
        {"service", ValueKind::Pointer}, {"mode", ValueKind::Enum},
        {"numbers", ValueKind::List},    {"pair", ValueKind::List},
        {"range", ValueKind::Record},    {"link", ValueKind::ObjectPointer},
        {"weak", ValueKind::ObjectRef},  {"shared", ValueKind::SharedPointer},
        {"volume", ValueKind::Int},
    };
    for (const auto& c : cases) {
        // Has to be an ASSERT, because the next line dereferences the same lookup.
        ASSERT_NE(crate.FindField(c.field), nullptr) << c.field;
        EXPECT_EQ(crate.FindField(c.field)->Kind(), c.kind) << c.field;
    }
    EXPECT_EQ(crate.FindField("range")->Value().record(), &TypeInfo::Get<Range>());
    // element describes one item of the list, here a Range.
    EXPECT_EQ(crate.FindField("ranges")->Value().element->kind, ValueKind::Record);
    EXPECT_EQ(crate.FindField("weak")->Value().pointee, std::type_index(typeid(Thing)));
}

TEST(TypeInfo, ReadsAndWritesMembersByKindThroughTheDerivedAddress) {
    Crate crate;
    const TypeInfo& type = TypeInfo::Get<Crate>();
    // The cast to Object* moves the pointer past the Padding part. Self undoes that shift and
    // returns the start of the Crate, from which field addresses are counted; using the Object*
    // directly would reach the wrong bytes.
    void* self = type.Self(static_cast<Object*>(&crate));
    ASSERT_EQ(self, static_cast<void*>(&crate));

    // A base member reached through the derived object, across a base that shifts the Object part.
    *type.FindField("count")->As<int>(self) = 11;
    EXPECT_EQ(crate.count, 11);
    EXPECT_EQ(type.FindField("count")->As<float>(self), nullptr); // wrong type: refused

    // Enumerations by name.
    const FieldInfo& mode = *type.FindField("mode");
    // Enum values travel as int64_t. ValueOf turns "Disable" into 2 and setEnum stores that 2 as
    // Mode::Disable.
    int64_t number = 0;
    ASSERT_TRUE(mode.Value().enumInfo->ValueOf("Disable", number));
    mode.Value().setEnum(mode.Address(self), number);
    EXPECT_EQ(crate.mode, Mode::Disable);
    EXPECT_EQ(*mode.Value().enumInfo->NameOf(mode.Value().getEnum(mode.Address(self))), "Disable");
    EXPECT_EQ(type.FindField("plain")->Value().enumInfo, nullptr);

    // Lists, growable and fixed.
    const ValueInfo& numbers = type.FindField("numbers")->Value();
    void* list = type.FindField("numbers")->Address(self);
    // The empty vector grows to {0, 0, 0}; at(list, 2) then yields the address of the last item,
    // which the next line sets to 9.
    ASSERT_TRUE(numbers.resize(list, 3));
    *static_cast<int*>(numbers.at(list, 2)) = 9;
    EXPECT_EQ(crate.numbers, (std::vector<int>{0, 0, 9}));
    const ValueInfo& pair = type.FindField("pair")->Value();
    // An array cannot change its size, so resize only tells whether the wanted size fits: 3 is
    // refused for a pair, 2 is accepted.
    EXPECT_FALSE(pair.resize(type.FindField("pair")->Address(self), 3));
    EXPECT_TRUE(pair.resize(type.FindField("pair")->Address(self), 2));

    // A nested record through its own description.
    const FieldInfo& range = *type.FindField("range");
    // Two addresses are chained: range.Address(self) is the start of the Range inside the Crate,
    // and the fields of rangeType are counted from there, not from self.
    const TypeInfo& rangeType = *range.Value().record();
    *rangeType.FindField("max")->As<float>(range.Address(self)) = 4.5f;
    EXPECT_FLOAT_EQ(crate.range.max, 4.5f);

    // A property has no address but reads and writes.
    const FieldInfo& volume = *type.FindField("volume");
    EXPECT_TRUE(volume.IsProperty());
    // Goes through SetVolume, as Read goes through Volume and fills an int supplied by the caller.
    EXPECT_TRUE(volume.Set(self, 8));
    int read = 0;
    EXPECT_TRUE(volume.Read(self, &read));
    EXPECT_EQ(read, 8);
    EXPECT_FALSE(type.FindField("helper")->CanRead());
}

TEST(TypeInfo, AssignsObjectReferencesOnlyFromObjectsOfThePointeeType) {
    Crate crate;
    Thing target;
    Abstract* none = nullptr;
    (void)none;
    const TypeInfo& type = TypeInfo::Get<Crate>();
    const FieldInfo& link = *type.FindField("link");
    // &crate turns into void* without a shift, so it is already the start of the described type
    // and needs no Self.
    EXPECT_TRUE(link.Value().setObject(link.Address(&crate), &target));
    EXPECT_EQ(crate.link, &target);
    EXPECT_EQ(link.Value().getObject(link.Address(&crate)), static_cast<Object*>(&target));

    Crate other; // a Crate is a Thing: accepted
    const FieldInfo& weak = *type.FindField("weak");
    EXPECT_TRUE(weak.Value().setObject(weak.Address(&crate), &other));
    EXPECT_EQ(crate.weak.Get(), &other);

    struct Stranger : Object {
    } stranger;
    // A refused object does not leave the old one in place: link held &target from the first
    // assignment and is null afterwards.
    EXPECT_FALSE(link.Value().setObject(link.Address(&crate), &stranger));
    EXPECT_EQ(crate.link, nullptr);
    // Asks the same question as setObject without writing anything.
    EXPECT_FALSE(link.Value().accepts(&stranger));
}

TEST(TypeInfo, InjectsPointersAndSharedOwnersOfAnyType) {
    Crate crate;
    const TypeInfo& type = TypeInfo::Get<Crate>();
    auto service = std::make_shared<Service>();
    // Two routes lead to the same service. Members with an address take the shared pointer, which
    // fills the raw pointer in service as well as the owner in shared. The property helper has no
    // address and has to be written through its setter.
    for (const FieldInfo* field : type.FieldsWith(FieldMark::Inject)) {
        if (void* address = field->Address(&crate)) {
            field->Value().setSharedPointer(address, service);
        } else {
            Service* raw = service.get();
            // Write takes a pointer to the value. The value is itself a Service*, so the address
            // of raw is passed, not raw.
            field->Write(&crate, &raw);
        }
    }
    EXPECT_EQ(crate.service, service.get());
    EXPECT_EQ(crate.shared, service);
    EXPECT_EQ(crate.helper, service.get());
}

TEST(TypeInfo, CreatesObjectsAndCopiesOnlySerializedFields) {
    const TypeInfo& type = TypeInfo::Get<Crate>();
    // The result is owned by the caller and typed as Object, so the cast below is what proves that
    // a Crate was built.
    std::unique_ptr<Object> made = type.CreateObject();
    ASSERT_NE(dynamic_cast<Crate*>(made.get()), nullptr);
    // Being creatable and being an Object are separate conditions: Abstract fails the first, while
    // Range passes it and fails the second.
    EXPECT_FALSE(TypeInfo::Get<Abstract>().CanCreate());
    EXPECT_EQ(TypeInfo::Get<Abstract>().CreateObject(), nullptr);
    EXPECT_TRUE(TypeInfo::Get<Range>().CanCreate());
    EXPECT_EQ(TypeInfo::Get<Range>().CreateObject(), nullptr); // not an Object

    Crate from;
    from.count = 42;
    from.numbers = {1, 2};
    from.ranges = {Range{2, 3}};
    from.transient = 99;
    from.SetVolume(3);
    Service service;
    from.service = &service;
    Crate to;
    // The destination comes first. The copy reaches the inherited count, the lists, and the volume
    // property by way of its getter and setter.
    type.CopyFields(&to, &from);
    EXPECT_EQ(to.count, 42);
    EXPECT_EQ(to.numbers, from.numbers);
    ASSERT_EQ(to.ranges.size(), 1u);
    // Range{2, 3} sets min to 2 and max to 3, so this shows that the items of the list were copied
    // with their contents.
    EXPECT_FLOAT_EQ(to.ranges[0].max, 3.0f);
    EXPECT_EQ(to.Volume(), 3);
    EXPECT_EQ(to.transient, 7);     // not serialized
    EXPECT_EQ(to.service, nullptr); // injected, not serialized
}

TEST(TypeInfo, DescribesUndescribedTypesWithNoFields) {
    const TypeInfo& service = TypeInfo::Get<Service>();
    EXPECT_EQ(service.Name(), "Service");
    EXPECT_TRUE(service.Fields().empty());
    EXPECT_FALSE(service.IsObject());
}
