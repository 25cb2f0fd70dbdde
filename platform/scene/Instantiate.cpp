/*
 * Copies an object with its components and children, and makes references inside the copy point at
 * the copy. Clone builds the tree and records which new object stands for which old one; Remap
 * then rewrites the references with that record. Run also places the copy in a scene and refreshes
 * it, while Detached hands it to the caller unplaced.
 */
#include "platform/scene/Instantiate.h"

#include <unordered_map>

#include "platform/core/LogSink.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRuntime.h"

namespace Platform {

// Serves one copy: its maps hold plain pointers into the template and the new tree, so both must
// be alive when Remap runs.
class TemplateCopier {
public:
    std::unique_ptr<SceneObject> Clone(const SceneObject& aSource) {
        std::unique_ptr<SceneObject> copy = SceneObject::CreateDetached(aSource.GetName());
        copy->_tag = aSource._tag;
        copy->_layer = aSource._layer;
        copy->_activeSelf = aSource._activeSelf;
        Transform& transform = copy->GetTransform();
        const Transform& from = aSource.GetTransform();
        transform.SetLocalPosition(from.LocalPosition()).SetLocalRotation(from.LocalRotation()).SetLocalScale(from.LocalScale());
        // Object and transform are recorded separately, since a field may refer to either.
        _map[&aSource] = copy.get();
        _map[&from] = &transform;
        // Starts at 1, the transform having been copied by hand above.
        for (size_t i = 1; i < aSource._components.size(); ++i) {
            const SceneComponent& component = *aSource._components[i];
            const TypeInfo* type = TypeInfo::Of(component);
            std::unique_ptr<Object> made = type != nullptr ? type->CreateObject() : nullptr;
            auto* fresh = dynamic_cast<SceneComponent*>(made.get());
            if (fresh == nullptr) {
                LogSink::Write(LogSeverity::Warning, "[Instantiate] A component of `" + aSource.GetName() + "` (" +
                                                         (type != nullptr ? type->Name() : std::string(typeid(component).name())) +
                                                         ") is not registered or cannot be made; the copy goes without it");
                // The lost component gets no map entry, so references to it keep pointing at the
                // template's component.
                continue;
            }
            made.release();
            std::unique_ptr<SceneComponent> owned(fresh);
            owned->_enabled = component._enabled;
            // Copied references still point into the template here; Remap corrects them later.
            type->CopyFields(type->Self(owned.get()), type->Self(&component));
            _pairs.push_back({type, fresh});
            _map[&component] = fresh;
            copy->Attach(std::move(owned), false);
        }
        for (const auto& child : aSource._children) {
            // Recursion shares the same maps, so one Remap covers the whole tree.
            std::unique_ptr<SceneObject> childCopy = Clone(*child);
            childCopy->_parent = copy.get();
            copy->_children.push_back(std::move(childCopy));
        }
        return copy;
    }

    // Must wait until Clone has finished the tree: a parent's component may refer to a child, and
    // children are copied after the parent's components.
    void Remap() {
        for (const auto& [type, component] : _pairs)
            RemapRecord(*type, type->Self(component));
    }

    // aCopyRef names the object aCopy owns. Without a parent the copy becomes a root of the active
    // scene; otherwise it joins the parent's scene and the parent owns it.
    static void Place(std::unique_ptr<SceneObject> aCopy, SceneObject& aCopyRef, Transform* aParent) {
        if (aParent == nullptr) {
            SceneRuntime::Get().ActiveScene().AddRoot(std::move(aCopy));
            return;
        }
        SceneObject& parent = aParent->GetSceneObject();
        Scene* scene = parent._scene;
        SceneRuntime::AssignScene(aCopyRef, scene);
        aCopy->_parent = &parent;
        parent._children.push_back(std::move(aCopy));
    }

    static std::unique_ptr<SceneObject> Detached(const SceneObject& aTemplate) {
        TemplateCopier copier;
        std::unique_ptr<SceneObject> copy = copier.Clone(aTemplate);
        copier.Remap();
        return copy;
    }

    // The order matters: references are remapped before aPrepare sees the copy, and aPrepare runs
    // before the copy enters a scene.
    static SceneObject& Run(const SceneObject& aTemplate, Transform* aParent, bool aKeepWorld, const InstantiatePrepare& aPrepare) {
        TemplateCopier copier;
        std::unique_ptr<SceneObject> copy = copier.Clone(aTemplate);
        copier.Remap();
        // Stays valid after the pointer is moved into Place, since only ownership changes hands.
        SceneObject& result = *copy;
        if (aPrepare)
            aPrepare(result);
        const Vec3 worldPosition = aTemplate.GetTransform().Position();
        const Quat worldRotation = aTemplate.GetTransform().Rotation();
        // Placed inactive, posed, then switched to its own flag: the pose is right before anything wakes.
        const bool active = result._activeSelf;
        result._activeSelf = false;
        Place(std::move(copy), result, aParent);
        // Keeps position and rotation but not world scale. A root template at x 5 put under a
        // plain parent at x 2 gets local x 3; without this it keeps local x 5 and lands at 7.
        if (aKeepWorld) {
            result.GetTransform().SetPosition(worldPosition);
            result.GetTransform().SetRotation(worldRotation);
        }
        result._activeSelf = active;
        // The flag was written straight to the field, so Refresh has to come after it.
        SceneRuntime::Get().Refresh(result);
        return result;
    }

private:
    void RemapValue(const ValueInfo& aValue, void* aAddress) {
        if (aAddress == nullptr)
            return;
        switch (aValue.kind) {
        case ValueKind::ObjectPointer:
        case ValueKind::ObjectRef: {
            Object* target = aValue.getObject(aAddress);
            // Targets outside the template, such as shared assets, are not in the map and stay as
            // they are.
            if (const auto it = _map.find(target); target != nullptr && it != _map.end())
                aValue.setObject(aAddress, it->second);
            break;
        }
        case ValueKind::List:
            // Lists of plain values cannot hold references, so their elements are not visited.
            if (aValue.element->kind == ValueKind::ObjectPointer || aValue.element->kind == ValueKind::ObjectRef ||
                aValue.element->kind == ValueKind::List || aValue.element->kind == ValueKind::Record) {
                const size_t count = aValue.size(aAddress);
                for (size_t i = 0; i < count; ++i)
                    RemapValue(*aValue.element, aValue.at(aAddress, i));
            }
            break;
        case ValueKind::Record: RemapRecord(*aValue.record(), aAddress); break;
        default: break;
        }
    }

    // Only fields marked Serialized are followed; a reference in another field is not remapped.
    void RemapRecord(const TypeInfo& aType, void* aSelf) {
        for (const FieldInfo* field : aType.FieldsWith(FieldMark::Serialized))
            RemapValue(field->Value(), field->Address(aSelf));
    }

    // From each template object, transform and component to its counterpart in the copy.
    std::unordered_map<const Object*, Object*> _map;
    std::vector<std::pair<const TypeInfo*, SceneComponent*>> _pairs;
};

// The caller owns the result, which is in no scene and has not been refreshed.
std::unique_ptr<SceneObject> CopyDetached(const SceneObject& aTemplate) { return TemplateCopier::Detached(aTemplate); }

SceneObject& Instantiate(const SceneObject& aTemplate, Transform* aParent, bool aKeepWorld, const InstantiatePrepare& aPrepare) {
    return TemplateCopier::Run(aTemplate, aParent, aKeepWorld, aPrepare);
}

} // namespace Platform
