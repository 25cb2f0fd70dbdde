/*
 * Turns scene and template JSON into detached object trees. LoadScene reads and parses a file,
 * Build makes the objects in one pass over the list, and the Read helpers fill in flags,
 * transforms and components. A ReadContext travels through all of it, carrying the file and object
 * named in warnings. References between objects wait until the whole list is built. Overrides go
 * through ApplyOverride, both from files and from the Instantiate overload that takes a list of
 * them.
 */
#include "platform/assets/SceneFile.h"

#include <unordered_map>

#include "platform/assets/Assets.h"
#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

void ReadTransform(Transform& aTransform, const Json& aJson, ReadContext& aContext) {
    if (!aJson.is_object()) {
        DataReader::Warn(aContext, "transform", "expects {\"position\", \"rotation\", \"scale\"}; the transform stays");
        return;
    }
    if (aJson.contains("position")) {
        // Each part is read into a local that starts at the present value and is set only when the
        // read succeeds. A bad or absent part therefore leaves a template copy with the placement
        // it got from its template.
        Vec3 position = aTransform.LocalPosition();
        if (DataReader::ReadValue(ValueInfoOf<Vec3>(), &position, aJson["position"], aContext, "transform.position")) {
            aTransform.SetLocalPosition(position);
        }
    }
    if (aJson.contains("rotation")) {
        Quat rotation = aTransform.LocalRotation();
        if (DataReader::ReadValue(ValueInfoOf<Quat>(), &rotation, aJson["rotation"], aContext, "transform.rotation")) {
            aTransform.SetLocalRotation(rotation);
        }
    }
    if (aJson.contains("scale")) {
        Vec3 scale = aTransform.LocalScale();
        if (DataReader::ReadValue(ValueInfoOf<Vec3>(), &scale, aJson["scale"], aContext, "transform.scale"))
            aTransform.SetLocalScale(scale);
    }
}

void ReadComponents(SceneObject& aObject, const Json& aList, ReadContext& aContext) {
    if (!aList.is_array()) {
        DataReader::Warn(aContext, "components", "expects a list; no components read");
        return;
    }
    for (const Json& entry : aList) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            DataReader::Warn(aContext, "components", "a component without a \"type\" name is skipped");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeInfo::Find(typeName);
        // Transform is refused although it is a component, because the object already has one,
        // which the "transform" key fills.
        if (type == nullptr || !type->IsA(TypeInfo::Get<SceneComponent>()) || type->IsA(TypeInfo::Get<Transform>())) {
            DataReader::Warn(aContext, "", "unknown component type `" + typeName + "`; skipped");
            continue;
        }
        std::unique_ptr<Object> made = type->CreateObject();
        // The cast is tested while `made` still owns the object, so the failure path below
        // destroys it. Only after success does ownership move over to `owned`.
        auto* component = dynamic_cast<SceneComponent*>(made.get());
        if (component == nullptr) {
            DataReader::Warn(aContext, "", "component type `" + typeName + "` cannot be made; skipped");
            continue;
        }
        made.release();
        std::unique_ptr<SceneComponent> owned(component);
        // Fields are filled before the component is attached. The type name goes in front of field
        // names in warnings, as in "Health.total".
        if (entry.contains("fields"))
            DataReader::ReadFields(*type, type->Self(component), entry["fields"], aContext, typeName + ".");
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) {
                owned->SetEnabled(entry["enabled"].get<bool>());
            } else {
                DataReader::Warn(aContext, typeName + ".enabled", "expects true or false; it stays enabled");
            }
        }
        aObject.Attach(std::move(owned), false);
    }
}

// Shared by plain objects and template copies. An absent key leaves what the object has, so a copy
// keeps its template's tag, layer and active state unless the entry names them.
void ReadObjectFlags(SceneObject& aObject, const Json& aEntry, ReadContext& aContext) {
    if (aEntry.contains("active")) {
        if (aEntry["active"].is_boolean()) {
            aObject.SetActive(aEntry["active"].get<bool>());
        } else {
            DataReader::Warn(aContext, "active", "expects true or false; the object stays active");
        }
    }
    if (aEntry.contains("tag")) {
        if (aEntry["tag"].is_string()) {
            aObject.SetTag(aEntry["tag"].get<std::string>());
        } else {
            DataReader::Warn(aContext, "tag", "expects a text; the tag stays");
        }
    }
    if (aEntry.contains("layer")) {
        const Json& layer = aEntry["layer"];
        // -1 stands for "no layer found". The number 5 passes as it is, "UI" is looked up by name,
        // and 32 or 1.5 fits neither branch and ends in the warning.
        int number = -1;
        // The range is tested on 64 bits before narrowing; otherwise 4294967301 could be cut down
        // to 5 and pass.
        if (layer.is_number_integer() && layer.get<int64_t>() >= 0 && layer.get<int64_t>() <= 31) {
            number = static_cast<int>(layer.get<int64_t>());
        } else if (layer.is_string()) {
            number = LayerMask::NameToLayer(layer.get<std::string>());
        }
        if (number >= 0) {
            aObject.SetLayer(number);
        } else {
            DataReader::Warn(aContext, "layer",
                             "expects a layer name from the project settings or 0..31, got " + DataLimits::Preview(layer) +
                                 "; the layer stays");
        }
    }
    if (aEntry.contains("transform"))
        ReadTransform(aObject.GetTransform(), aEntry["transform"], aContext);
}

} // namespace

std::optional<Json> ParseJsonFile(const std::string& aFile, const std::string& aText) { return DataLimits::Parse("Assets", aFile, aText); }

// "Intro" becomes "Scenes/Intro", while "Levels/Intro" stays as it is.
std::string SceneFile::ScenePath(const std::string& aName) { return aName.find('/') != std::string::npos ? aName : "Scenes/" + aName; }

std::optional<FieldOverride> SceneFile::ParseOverride(const Json& aEntry, ReadContext& aContext) {
    // Each contains() has to come before the [] on the same key, since reading a missing key of a
    // const JSON object is undefined. The value may be of any kind here; ApplyOverride checks it
    // against the field's type.
    if (!aEntry.is_object() || !aEntry.contains("component") || !aEntry["component"].is_string() || !aEntry.contains("field") ||
        !aEntry["field"].is_string() || !aEntry.contains("value") || (aEntry.contains("path") && !aEntry["path"].is_string())) {
        DataReader::Warn(aContext, "overrides",
                         "an override needs \"component\", \"field\" and \"value\" (and may have a \"path\"); skipped");
        return std::nullopt;
    }
    // A missing path becomes "", which means the root of the copy.
    return FieldOverride{aEntry.value("path", std::string()), aEntry["component"].get<std::string>(), aEntry["field"].get<std::string>(),
                         aEntry["value"]};
}

bool SceneFile::ApplyOverride(SceneObject& aRoot, const FieldOverride& aOverride, ReadContext& aContext) {
    // The label used in warnings: path "Body", component "Health" and field "total" give "Body:
    // Health.total", and without a path just "Health.total".
    const std::string where =
        (aOverride.path.empty() ? std::string() : aOverride.path + ": ") + aOverride.component + "." + aOverride.field;
    SceneObject* target = &aRoot;
    if (!aOverride.path.empty()) {
        Transform* found = aRoot.GetTransform().Find(aOverride.path);
        target = found != nullptr ? &found->GetSceneObject() : nullptr;
    }
    if (target == nullptr) {
        DataReader::Warn(aContext, where, "no object at that path; the override is skipped");
        return false;
    }
    const TypeInfo* type = TypeInfo::Find(aOverride.component);
    SceneComponent* component = nullptr;
    if (type != nullptr) {
        for (const auto& candidate : target->Components()) {
            // A base type name matches too, and the first matching component in the object's order
            // is taken. `type` then switches to the component's own type, so that the field lookup
            // below also sees fields declared by the derived type.
            if (const TypeInfo* own = TypeInfo::Of(*candidate); own != nullptr && own->IsA(*type)) {
                component = candidate.get();
                type = own;
                break;
            }
        }
    }
    if (component == nullptr) {
        DataReader::Warn(aContext, where, "the object has no `" + aOverride.component + "`; the override is skipped");
        return false;
    }
    void* address = nullptr;
    const ValueInfo* value = DataReader::FindPath(*type, type->Self(component), aOverride.field, address);
    if (value == nullptr) {
        DataReader::Warn(aContext, where, "no such serialized field; the override is skipped");
        return false;
    }
    // The value is written straight into the component's field through the address FindPath gave.
    return DataReader::ReadValue(*value, address, aOverride.value, aContext, where);
}

std::vector<std::unique_ptr<SceneObject>> SceneFile::Build(const Json& aDocument, ReadContext& aContext,
                                                           std::unordered_map<int64_t, SceneObject*>* aIds) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!aDocument.is_object() || !aDocument.contains("objects") || !aDocument["objects"].is_array()) {
        DataReader::Warn(aContext, "", "expects {\"objects\": [...]}; nothing loaded");
        return roots;
    }
    // Holds raw pointers into the trees being built. They stay valid when an object moves under
    // its parent or into `roots`, because only the owning pointer moves; they last as long as the
    // returned roots do.
    std::unordered_map<int64_t, SceneObject*> byId;
    int index = 0;
    for (const Json& entry : aDocument["objects"]) {
        ++index;
        // Until the name is known, warnings use the object's place in the list, counted from 1:
        // "#3" is the third entry, even if earlier ones were skipped.
        aContext.object = "#" + std::to_string(index);
        if (!entry.is_object()) {
            DataReader::Warn(aContext, "", "an object entry must be an object; skipped");
            continue;
        }
        std::unique_ptr<SceneObject> object;
        if (entry.contains("template")) {
            // A "template" that is not text becomes an empty path, and so ends in the same warning
            // as one that fails to load.
            const std::string path = entry["template"].is_string() ? entry["template"].get<std::string>() : std::string();
            std::shared_ptr<Template> source = path.empty() ? nullptr : Assets::Load<Template>(path);
            if (!source) {
                DataReader::Warn(aContext, "template", "template `" + path + "` could not be loaded; the instance is skipped");
                continue;
            }
            // The instance is a copy, so nothing the entry changes reaches the loaded template,
            // which other entries may share.
            object = CopyDetached(source->Root());
            if (entry.contains("name") && entry["name"].is_string())
                object->SetName(entry["name"].get<std::string>());
        } else {
            // The kind is tested on a plain JSON value first, because value() with a string
            // default throws when the key holds something else. A bad name falls back to "Object"
            // without a warning.
            object = SceneObject::CreateDetached(
                entry.value("name", Json("Object")).is_string() ? entry.value("name", std::string("Object")) : std::string("Object"));
        }
        aContext.object = object->GetName();
        ReadObjectFlags(*object, entry, aContext);
        if (entry.contains("components"))
            ReadComponents(*object, entry["components"], aContext);
        // Overrides come after the entry's own components, so they can reach those as well as the
        // ones copied from a template.
        if (entry.contains("overrides")) {
            if (!entry["overrides"].is_array()) {
                DataReader::Warn(aContext, "overrides", "expects a list; none applied");
            } else {
                for (const Json& overrideEntry : entry["overrides"]) {
                    if (auto parsed = ParseOverride(overrideEntry, aContext))
                        ApplyOverride(*object, *parsed, aContext);
                }
            }
        }
        // Kept because `object` is moved away below, while the id table still needs the address.
        SceneObject* placed = object.get();
        const bool hasParent = entry.contains("parent") && !entry["parent"].is_null();
        SceneObject* parent = nullptr;
        if (hasParent) {
            // Only ids of earlier entries are in the table. A child listed before its parent, or
            // one whose parent was skipped, therefore becomes a root instead of being lost.
            const auto it = entry["parent"].is_number_integer() ? byId.find(entry["parent"].get<int64_t>()) : byId.end();
            if (it == byId.end()) {
                DataReader::Warn(aContext, "parent",
                                 "parent " + DataLimits::Preview(entry["parent"]) +
                                     " is not an object listed before it; it becomes a root");
            } else {
                parent = it->second;
            }
        }
        if (parent != nullptr) {
            parent->AdoptChild(std::move(object));
        } else {
            roots.push_back(std::move(object));
        }
        // The id is entered after the parent lookup, so an entry that names its own id as parent
        // does not find itself. emplace refuses a second use, and the first object keeps the id.
        if (entry.contains("id")) {
            if (!entry["id"].is_number_integer()) {
                DataReader::Warn(aContext, "id", "expects a whole number; the object cannot be referred to");
            } else if (!byId.emplace(entry["id"].get<int64_t>(), placed).second) {
                DataReader::Warn(aContext, "id", "id " + DataLimits::Preview(entry["id"]) + " is used twice; the first object keeps it");
            }
        }
    }
    aContext.object.clear();
    if (aIds != nullptr)
        *aIds = byId;
    // References are resolved only now because a field may point to an object further down the
    // list. An unknown id gives null.
    DataReader::ResolveRefs(aContext, [&](int64_t aId) -> SceneObject* {
        const auto it = byId.find(aId);
        return it == byId.end() ? nullptr : it->second;
    });
    return roots;
}

std::unique_ptr<Scene> SceneFile::LoadScene(const std::string& aName) {
    const std::string path = ScenePath(aName);
    const std::string file = Assets::Root() + "/" + path + ".scene.json";
    std::string error;
    const std::optional<std::string> text = Files::ReadText(file, &error);
    if (!text) {
        AssetWarning("[Assets] Scene `" + aName + "` has no file `" + file + "`; not loaded");
        return nullptr;
    }
    // ParseJsonFile has already warned about malformed text, so the return below is silent.
    const std::optional<Json> document = ParseJsonFile(file, *text);
    if (!document)
        return nullptr;
    ReadContext context;
    context.file = file;
    std::vector<std::unique_ptr<SceneObject>> roots = Build(*document, context);
    const size_t slash = path.rfind('/');
    // The scene gets both a short name and its full path: "Scenes/Intro" is named "Intro".
    auto scene = std::make_unique<Scene>(slash == std::string::npos ? path : path.substr(slash + 1), path);
    for (auto& root : roots)
        scene->AddRoot(std::move(root));
    return scene;
}

SceneObject& Instantiate(const Template& aTemplate, Transform* aParent, bool aKeepWorld) {
    return Instantiate(aTemplate.Root(), aParent, aKeepWorld);
}

SceneObject& Instantiate(const Template& aTemplate, Transform* aParent, bool aKeepWorld, const std::vector<FieldOverride>& aOverrides) {
    // The callback gets the fresh copy, so the overrides change this instance and leave the
    // template as it was.
    return Instantiate(aTemplate.Root(), aParent, aKeepWorld, [&](SceneObject& aCopy) {
        ReadContext context;
        // A template without a path is named in warnings by its root object.
        context.file = aTemplate.Path().empty() ? aTemplate.Root().GetName() : aTemplate.Path();
        context.object = aCopy.GetName();
        // There is no table of ids in this call to resolve references to objects against, so they
        // are switched off.
        context.allowObjectRefs = false;
        for (const FieldOverride& change : aOverrides)
            SceneFile::ApplyOverride(aCopy, change, context);
    });
}

} // namespace Platform
