/*
 * Turns the JSON text of a rig into a SkeletonData. LoadFile reads the file and hands it to Parse,
 * which checks the document as a whole and then fills one SkeletonData section by section. The
 * order of the sections matters: later ones look earlier ones up by name and store their indices
 * or, for events, their addresses. Null is returned only for a file that cannot be read or a
 * document that fails those first checks; bad values further in are skipped or replaced by a
 * default, as a rule with a warning through the shared Reader.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"

namespace Platform {

namespace {

using Json = nlohmann::json;

// Reads typed values out of JSON objects and puts the source's name before each warning. The
// getters give a default instead of failing, so callers need no error paths; `aWhere` is the text
// that tells the user which item was at fault.
class Reader {
public:
    explicit Reader(std::string_view aSource) : _source(aSource) {}

    void Warn(const std::string& aText) const { LogSink::Write(LogSeverity::Warning, "[SkeletonJson] " + _source + ": " + aText); }

    float Number(const Json& aObject, const char* aKey, float aDefault, const std::string& aWhere) const {
        auto found = aObject.find(aKey);
        // A missing key is normal and gives the default silently; a key of the wrong type, null
        // included, gives it with a warning.
        if (found == aObject.end()) {
            return aDefault;
        }
        if (!found->is_number()) {
            Warn(aWhere + " \"" + aKey + "\" is not a number; " + std::to_string(aDefault) + " used");
            return aDefault;
        }
        return found->get<float>();
    }

    std::string Text(const Json& aObject, const char* aKey, const std::string& aDefault, const std::string& aWhere) const {
        auto found = aObject.find(aKey);
        // Unlike in Number, null counts as missing here and brings no warning.
        if (found == aObject.end() || found->is_null()) {
            return aDefault;
        }
        if (!found->is_string()) {
            Warn(aWhere + " \"" + aKey + "\" is not a text; \"" + aDefault + "\" used");
            return aDefault;
        }
        return found->get<std::string>();
    }

    Color ColorOf(const Json& aObject, const char* aKey, const std::string& aWhere) const {
        const std::string text = Text(aObject, aKey, "", aWhere);
        // Missing, null and empty colours are all white without a warning; only text that FromHex
        // rejects is reported.
        if (text.empty()) {
            return Color::White();
        }
        if (auto color = Color::FromHex(text)) {
            return *color;
        }
        Warn(aWhere + " colour \"" + text + "\" is not RRGGBB(AA); white used");
        return Color::White();
    }

    KeyCurve Curve(const Json& aKey, const std::string& aWhere) const {
        // An untouched KeyCurve serves as linear, both when the key asks for it or has no curve
        // and when the curve is unknown.
        KeyCurve curve;
        auto found = aKey.find("curve");
        if (found == aKey.end() || (found->is_string() && *found == "linear")) {
            return curve;
        }
        if (found->is_string() && *found == "stepped") {
            curve.CurveKind = KeyCurve::Kind::Stepped;
            return curve;
        }
        // Four numbers are the two control points in the order x1, y1, x2, y2. An array of another
        // length, or with anything else in it, ends in the warning below.
        if (found->is_array() && found->size() == 4 &&
            std::all_of(found->begin(), found->end(), [](const Json& aV) { return aV.is_number(); })) {
            curve.CurveKind = KeyCurve::Kind::Bezier;
            // The x values are held to 0..1 so that the curve cannot run backwards in time, while
            // y is left free to overshoot. [0.3, 1.4, 1.2, 1] keeps 1.4 for Cy1 but gets 1 for
            // Cx2.
            curve.Cx1 = std::clamp((*found)[0].get<float>(), 0.0f, 1.0f);
            curve.Cy1 = (*found)[1].get<float>();
            curve.Cx2 = std::clamp((*found)[2].get<float>(), 0.0f, 1.0f);
            curve.Cy2 = (*found)[3].get<float>();
            return curve;
        }
        Warn(aWhere + " has an unknown curve; linear used");
        return curve;
    }

    const std::string& Source() const { return _source; }

private:
    std::string _source;
};

void ReadBones(const Reader& aIn, const Json& aRoot, SkeletonData& aData) {
    auto bones = aRoot.find("bones");
    if (bones == aRoot.end() || !bones->is_array()) {
        aIn.Warn("no \"bones\" list; the rig gets a lone root bone");
        aData.Bones.push_back(BoneData{0, "root"});
        return;
    }
    for (const Json& item : *bones) {
        const std::string name = item.is_object() ? aIn.Text(item, "name", "", "bone") : "";
        // Other sections refer to bones by name, so a name must be present and unique; of two
        // equal ones the first is kept.
        if (name.empty() || aData.FindBoneIndex(name) >= 0) {
            aIn.Warn("a bone without a name or with a repeated name `" + name + "` skipped");
            continue;
        }
        const std::string where = "bone `" + name + "`";
        BoneData bone;
        // Counts the bones kept so far, not the entries in the file: when the second entry is
        // skipped, the third gets index 1.
        bone.Index = static_cast<int>(aData.Bones.size());
        bone.Name = name;
        const std::string parent = aIn.Text(item, "parent", "", where);
        if (!parent.empty()) {
            // Only bones already added can be found, so a parent's index is lower than its
            // child's, and no bone can become its own ancestor.
            bone.Parent = aData.FindBoneIndex(parent);
            if (bone.Parent < 0) {
                aIn.Warn(where + " names parent `" + parent + "`, which is not listed before it; hung on the root");
                // The first bone has nothing to hang on and becomes the root with -1; a later one
                // goes under bone 0.
                bone.Parent = aData.Bones.empty() ? -1 : 0;
            }
        } else if (!aData.Bones.empty()) {
            aIn.Warn(where + " has no parent but is not the first bone; hung on the root");
            // Keeps the rig to a single root: only the first bone stays without a parent.
            bone.Parent = 0;
        }
        bone.Length = aIn.Number(item, "length", 0.0f, where);
        bone.X = aIn.Number(item, "x", 0.0f, where);
        bone.Y = aIn.Number(item, "y", 0.0f, where);
        bone.Rotation = aIn.Number(item, "rotation", 0.0f, where);
        bone.ScaleX = aIn.Number(item, "scaleX", 1.0f, where);
        bone.ScaleY = aIn.Number(item, "scaleY", 1.0f, where);
        aData.Bones.push_back(bone);
    }
    // Entries may all have been skipped. From here on there is at least one bone, which ReadSlots
    // relies on when it falls back to index 0.
    if (aData.Bones.empty()) {
        aData.Bones.push_back(BoneData{0, "root"});
    }
}

void ReadSlots(const Reader& aIn, const Json& aRoot, SkeletonData& aData) {
    auto slots = aRoot.find("slots");
    if (slots == aRoot.end()) {
        return;
    }
    if (!slots->is_array()) {
        aIn.Warn("\"slots\" is not a list; no slots");
        return;
    }
    for (const Json& item : *slots) {
        const std::string name = item.is_object() ? aIn.Text(item, "name", "", "slot") : "";
        if (name.empty() || aData.FindSlotIndex(name) >= 0) {
            aIn.Warn("a slot without a name or with a repeated name `" + name + "` skipped");
            continue;
        }
        const std::string where = "slot `" + name + "`";
        SlotData slot;
        slot.Index = static_cast<int>(aData.Slots.size());
        slot.Name = name;
        const std::string bone = aIn.Text(item, "bone", "", where);
        // A slot without a bone entry searches for an empty name, which no loaded bone has, so it
        // too lands on the root with a warning.
        slot.Bone = aData.FindBoneIndex(bone);
        if (slot.Bone < 0) {
            aIn.Warn(where + " names unknown bone `" + bone + "`; put on the root");
            slot.Bone = 0;
        }
        slot.SetupColor = aIn.ColorOf(item, "color", where);
        // Kept as a bare name and not checked, because the skins are read later and each may hold
        // its own attachment under that name.
        slot.Attachment = aIn.Text(item, "attachment", "", where);
        aData.Slots.push_back(slot);
    }
}

// Builds a point or a region attachment, and gives null after a warning for anything else. An item
// without a type counts as a region.
std::shared_ptr<const Attachment> ReadAttachment(const Reader& aIn, const std::string& aName, const Json& aItem,
                                                 const std::string& aWhere) {
    if (!aItem.is_object()) {
        aIn.Warn(aWhere + " is not an object; skipped");
        return nullptr;
    }
    const std::string type = aIn.Text(aItem, "type", "region", aWhere);
    if (type == "point") {
        auto point = std::make_shared<PointAttachment>(aName);
        point->Offset = {aIn.Number(aItem, "x", 0.0f, aWhere), aIn.Number(aItem, "y", 0.0f, aWhere)};
        point->Rotation = aIn.Number(aItem, "rotation", 0.0f, aWhere);
        return point;
    }
    if (type != "region") {
        aIn.Warn(aWhere + " has unknown type \"" + type + "\"; skipped");
        return nullptr;
    }
    auto region = std::make_shared<RegionAttachment>(aName);
    // A region named "arm" that gives no path gets the path "arm".
    region->Path = aIn.Text(aItem, "path", aName, aWhere);
    region->Offset = {aIn.Number(aItem, "x", 0.0f, aWhere), aIn.Number(aItem, "y", 0.0f, aWhere)};
    region->Rotation = aIn.Number(aItem, "rotation", 0.0f, aWhere);
    // Scale and size default to 1, since 0 would shrink the region to nothing.
    region->Scale = {aIn.Number(aItem, "scaleX", 1.0f, aWhere), aIn.Number(aItem, "scaleY", 1.0f, aWhere)};
    region->Size = {aIn.Number(aItem, "width", 1.0f, aWhere), aIn.Number(aItem, "height", 1.0f, aWhere)};
    region->Tint = aIn.ColorOf(aItem, "color", aWhere);
    return region;
}

void ReadSkins(const Reader& aIn, const Json& aRoot, SkeletonData& aData) {
    auto skins = aRoot.find("skins");
    // There is no early return here, unlike in the other sections: the default skin below must be
    // set even when the list is missing or unusable.
    if (skins != aRoot.end() && !skins->is_object()) {
        aIn.Warn("\"skins\" is not an object; no skins");
    }
    if (skins != aRoot.end() && skins->is_object()) {
        // nlohmann::json sorts the members of an object by key, so skins are added in name order,
        // not in the order of the file.
        for (const auto& [skinName, slots] : skins->items()) {
            auto skin = std::make_shared<Skin>(skinName);
            // The empty skin is still added below, so its name can be found.
            if (!slots.is_object()) {
                aIn.Warn("skin `" + skinName + "` is not an object; left empty");
            } else {
                for (const auto& [slotName, attachments] : slots.items()) {
                    const int slot = aData.FindSlotIndex(slotName);
                    if (slot < 0 || !attachments.is_object()) {
                        aIn.Warn("skin `" + skinName + "` names unknown slot `" + slotName + "`; skipped");
                        continue;
                    }
                    for (const auto& [attachmentName, item] : attachments.items()) {
                        skin->SetAttachment(slot, attachmentName,
                                            ReadAttachment(aIn, attachmentName, item,
                                                           "attachment `" + skinName + "/" + slotName + "/" + attachmentName + "`"));
                    }
                }
            }
            aData.Skins.push_back(skin);
        }
    }
    // Guarantees that a loaded rig has a default skin. When none is named "default", an empty one
    // goes to the front of the list.
    auto found = std::find_if(aData.Skins.begin(), aData.Skins.end(), [](const auto& aSkin) { return aSkin->Name() == "default"; });
    if (found == aData.Skins.end()) {
        aData.Skins.insert(aData.Skins.begin(), std::make_shared<Skin>("default"));
        found = aData.Skins.begin();
    }
    // Shares the skin in the list rather than copying it, so both names lead to the same object.
    aData.DefaultSkin = *found;
}

void ReadEvents(const Reader& aIn, const Json& aRoot, SkeletonData& aData) {
    auto events = aRoot.find("events");
    if (events == aRoot.end()) {
        return;
    }
    if (!events->is_object()) {
        aIn.Warn("\"events\" is not an object; no events");
        return;
    }
    for (const auto& [name, item] : events->items()) {
        EventData event;
        event.Name = name;
        // An event whose value is not an object is still added with the values of a fresh
        // EventData, so keys that name it are accepted.
        if (item.is_object()) {
            const std::string where = "event `" + name + "`";
            // Number gives a float, and the cast cuts it toward zero: 2.9 becomes 2.
            event.Int = static_cast<int>(aIn.Number(item, "int", 0.0f, where));
            event.Float = aIn.Number(item, "float", 0.0f, where);
            event.String = aIn.Text(item, "string", "", where);
        }
        aData.Events.push_back(event);
    }
}

// Reads the keys of one timeline. `aValue` turns a key's JSON into its T, so the different kinds
// of timeline share the handling of time, curve and order. Something that is not a list gives no
// keys, and the callers add the timeline all the same.
template <typename T, typename Fn>
std::vector<Keyframe<T>> ReadKeys(const Reader& aIn, const Json& aList, const std::string& aWhere, Fn&& aValue) {
    std::vector<Keyframe<T>> keys;
    if (!aList.is_array()) {
        aIn.Warn(aWhere + " is not a list of keys; skipped");
        return keys;
    }
    for (const Json& item : aList) {
        if (!item.is_object()) {
            aIn.Warn(aWhere + " has a key that is not an object; skipped");
            continue;
        }
        Keyframe<T> key;
        // A negative time is raised to 0, the start of the animation.
        key.Time = std::max(0.0f, aIn.Number(item, "time", 0.0f, aWhere));
        key.Value = aValue(item);
        key.Curve = aIn.Curve(item, aWhere);
        keys.push_back(key);
    }
    // Sorts by time, so the file may list keys in any order. The sort is stable: keys with equal
    // times stay in file order, which decides which of them comes last.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& aA, const auto& aB) { return aA.Time < aB.Time; });
    return keys;
}

// Sorts a bone's timelines by kind into the animation's lists, each stored with the bone's index.
// Names are resolved here once, so the bones must have been read before.
void ReadBoneTimelines(const Reader& aIn, const Json& aBones, const SkeletonData& aData, Animation& aAnimation) {
    for (const auto& [boneName, timelines] : aBones.items()) {
        const int bone = aData.FindBoneIndex(boneName);
        const std::string where = "animation `" + aAnimation.Name + "` bone `" + boneName + "`";
        if (bone < 0 || !timelines.is_object()) {
            aIn.Warn(where + " is unknown or not an object; skipped");
            continue;
        }
        for (const auto& [kind, list] : timelines.items()) {
            if (kind == "rotate") {
                aAnimation.Rotates.push_back({bone, ReadKeys<float>(aIn, list, where + " rotate", [&](const Json& aKey) {
                                                  return aIn.Number(aKey, "angle", 0.0f, where);
                                              })});
            } else if (kind == "translate" || kind == "scale") {
                // An axis left out must change nothing, which is 1 for a scale and 0 for a move:
                // {"x": 2} reads as (2, 1) for scale and as (2, 0) for translate.
                const float base = kind == "scale" ? 1.0f : 0.0f;
                auto keys = ReadKeys<Vec2>(aIn, list, where + " " + kind, [&](const Json& aKey) {
                    return Vec2(aIn.Number(aKey, "x", base, where), aIn.Number(aKey, "y", base, where));
                });
                (kind == "scale" ? aAnimation.Scales : aAnimation.Translates).push_back({bone, std::move(keys)});
            } else {
                aIn.Warn(where + " has unknown timeline \"" + kind + "\"; skipped");
            }
        }
    }
}

// Does for slots what ReadBoneTimelines does for bones, with attachment names and colours as key
// values.
void ReadSlotTimelines(const Reader& aIn, const Json& aSlots, const SkeletonData& aData, Animation& aAnimation) {
    for (const auto& [slotName, timelines] : aSlots.items()) {
        const int slot = aData.FindSlotIndex(slotName);
        const std::string where = "animation `" + aAnimation.Name + "` slot `" + slotName + "`";
        if (slot < 0 || !timelines.is_object()) {
            aIn.Warn(where + " is unknown or not an object; skipped");
            continue;
        }
        for (const auto& [kind, list] : timelines.items()) {
            if (kind == "attachment") {
                // A missing or null name gives an empty text, which Skeleton::SetAttachment takes
                // as no attachment.
                auto keys = ReadKeys<std::string>(aIn, list, where + " attachment",
                                                  [&](const Json& aKey) { return aIn.Text(aKey, "name", "", where); });
                aAnimation.Attachments.push_back({slot, std::move(keys)});
            } else if (kind == "color") {
                aAnimation.Colors.push_back({slot, ReadKeys<Color>(aIn, list, where + " color",
                                                                   [&](const Json& aKey) { return aIn.ColorOf(aKey, "color", where); })});
            } else {
                aIn.Warn(where + " has unknown timeline \"" + kind + "\"; skipped");
            }
        }
    }
}

void ReadEventKeys(const Reader& aIn, const Json& aList, const SkeletonData& aData, Animation& aAnimation) {
    const std::string where = "animation `" + aAnimation.Name + "` events";
    if (!aList.is_array()) {
        aIn.Warn(where + " is not a list; skipped");
        return;
    }
    for (const Json& item : aList) {
        const std::string name = item.is_object() ? aIn.Text(item, "name", "", where) : "";
        const EventData* data = aData.FindEvent(name);
        if (data == nullptr) {
            aIn.Warn(where + " names unknown event `" + name + "`; skipped");
            continue;
        }
        EventKey key;
        key.Time = std::max(0.0f, aIn.Number(item, "time", 0.0f, where));
        // An address inside aData.Events, so that list must not grow once animations are read. The
        // keys of a copied SkeletonData would still point into the one it was copied from.
        key.Data = data;
        // A key may override each value of its event and takes the rest from it: for an event with
        // Float 0.5, a key that gives only "int": 3 ends up with 3 and 0.5.
        key.Int = static_cast<int>(aIn.Number(item, "int", static_cast<float>(data->Int), where));
        key.Float = aIn.Number(item, "float", data->Float, where);
        key.String = aIn.Text(item, "string", data->String, where);
        aAnimation.Events.push_back(key);
    }
    // Stable as in ReadKeys, so events at the same time keep the order of the file.
    std::stable_sort(aAnimation.Events.begin(), aAnimation.Events.end(),
                     [](const EventKey& aA, const EventKey& aB) { return aA.Time < aB.Time; });
}

void ReadAnimations(const Reader& aIn, const Json& aRoot, SkeletonData& aData) {
    auto animations = aRoot.find("animations");
    if (animations == aRoot.end()) {
        return;
    }
    if (!animations->is_object()) {
        aIn.Warn("\"animations\" is not an object; no animations");
        return;
    }
    for (const auto& [name, item] : animations->items()) {
        Animation animation;
        animation.Name = name;
        if (!item.is_object()) {
            aIn.Warn("animation `" + name + "` is not an object; left empty");
        } else {
            if (auto bones = item.find("bones"); bones != item.end() && bones->is_object()) {
                ReadBoneTimelines(aIn, *bones, aData, animation);
            }
            if (auto slots = item.find("slots"); slots != item.end() && slots->is_object()) {
                ReadSlotTimelines(aIn, *slots, aData, animation);
            }
            if (auto events = item.find("events"); events != item.end()) {
                ReadEventKeys(aIn, *events, aData, animation);
            }
        }
        // Comes after the timelines and events have been read, so that the duration is worked out
        // with all of them in place.
        animation.UpdateDuration();
        // The file may lengthen the animation but not cut it short: with a Duration of 1.2 so far,
        // a stated 2 is used and a stated 1 changes nothing.
        if (auto duration = item.is_object() ? item.find("duration") : item.end(); duration != item.end() && duration->is_number()) {
            animation.Duration = std::max(animation.Duration, duration->get<float>());
        }
        aData.Animations.push_back(std::move(animation));
    }
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonJson::Parse(std::string_view aText, std::string_view aSourceName) {
    const Reader in(aSourceName);
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next line tests.
    const Json root = Json::parse(aText.begin(), aText.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        in.Warn("not a JSON object; rig not loaded");
        return nullptr;
    }
    // Done before any section is read, so a document refused here leaves no half-filled rig
    // behind.
    if (const std::string deep = DataLimits::DepthProblem(root); !deep.empty()) {
        in.Warn(deep + "; rig not loaded");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // A rig without a name takes the source's name, which is the file path when it comes through
    // LoadFile.
    data->Name = in.Text(root, "name", std::string(aSourceName), "rig");
    ReadBones(in, root, *data);
    ReadSlots(in, root, *data);
    ReadSkins(in, root, *data);
    ReadEvents(in, root, *data);
    ReadAnimations(in, root, *data);
    return data;
}

// A file that cannot be read is reported here and bad content in Parse, so a null result has
// already been logged and the caller can simply pass it on.
std::shared_ptr<SkeletonData> SkeletonJson::LoadFile(const std::string& aPath) {
    std::string error;
    const auto text = Files::ReadText(aPath, &error);
    if (!text) {
        LogSink::Write(LogSeverity::Warning, "[SkeletonJson] Cannot read rig `" + aPath + "`: " + error);
        return nullptr;
    }
    return Parse(*text, aPath);
}

} // namespace Platform
