/*
 * Runs the rope, wire and joint builders on objects built from a scene file and writes the result
 * back into the same file. The free function Run checks the name and reads the lines, then a
 * Rebuild turns them into objects with Prepare and visits each builder in its own Run. A rebuild
 * generally takes the old child lines out, lets the component build new children and writes a line
 * for each. The line list and the two id maps must stay in step, because references are written
 * from the maps: an object needs its id before another line can point to it.
 */
#include "game/level/SceneRebuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "framework/log/K.h"
#include "game/level/CurveRope.h"
#include "game/level/InteractiveJoint.h"
#include "game/level/InteractiveWire.h"
#include "game/level/PhysicRope.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneLines.h"
#include "platform/core/Files.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire::SceneRebuild {
namespace {

using Platform::SceneLines;
using Platform::SceneObject;

constexpr const char* kSender = "SceneRebuild";
// The same two type names that JointEntry writes. A joint type added there belongs here too, or a
// port's old joints of that type would stay in its line beside the new ones.
const std::vector<std::string> kJointTypes{"HingeJoint2D", "FixedJoint2D"};

// A number as the scene files hold it: five decimals at most, no trailing zeros, no "-0".
std::string Number(float aValue, int aDecimals = 5) {
    // JSON has no notation for infinity or NaN, so such a value is written as 0.
    if (!std::isfinite(aValue))
        aValue = 0.0f;
    // The largest float has 39 digits before the point, so with a sign, the point and five
    // decimals it takes 46 characters and fits.
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", aDecimals, static_cast<double>(aValue));
    std::string out = text;
    // "2.50000" becomes "2.5", "3.00000" becomes "3." and then "3", and a tiny negative value goes
    // from "-0.00000" through "-0" to "0". aDecimals must be at least 1: without a decimal point,
    // "100" would be cut down to "1".
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    if (out == "-0" || out.empty())
        out = "0";
    return out;
}

// Puts a backslash before quotes and backslashes and copies every other character unchanged.
std::string Quoted(const std::string& aText) {
    std::string out = "\"";
    for (char c : aText) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Bool(bool aValue) { return aValue ? "true" : "false"; }
std::string Vec2Text(const Platform::Vec2& aValue) { return "[" + Number(aValue.x) + ", " + Number(aValue.y) + "]"; }

// The state of one rebuild: the file's lines, the built objects and the ids of both.
class Rebuild {
public:
    explicit Rebuild(SceneLines aLines) : _lines(std::move(aLines)) {}

    // Must succeed before Run is called. It fills the id map in both directions and finds the
    // highest id in use, from which InsertChildren counts on for new children. False means that
    // the file gave no root objects.
    bool Prepare() {
        _roots = _lines.Build(_byId);
        for (const auto& [id, object] : _byId) {
            _idOf[object] = id;
            _maxId = std::max(_maxId, id);
        }
        return !_roots.empty();
    }

    void Run() {
        // Builders in file order; a builder's line index is looked up again as lines move.
        std::vector<int64_t> builders;
        for (const auto& line : _lines.objects)
            builders.push_back(line.id);
        // The loop runs over a copy of the ids because the rebuilds remove and insert lines, which
        // would invalidate an iteration over the list itself.
        for (int64_t id : builders) {
            SceneObject* object = Find(id);
            if (object == nullptr)
                continue;
            // An object gets at most one rebuild: if it carries several of these components, the
            // first match in this order wins.
            if (auto* rope = object->GetComponent<PhysicRope>())
                RebuildPhysicRope(id, *rope);
            else if (auto* curve = object->GetComponent<CurveRope>())
                RebuildCurveRope(id, *curve);
            else if (auto* wire = object->GetComponent<InteractiveWire>())
                RebuildWire(id, *wire);
            else if (auto* helper = object->GetComponent<InteractiveJointHelper>())
                RebuildJoints(*helper);
        }
    }

    [[nodiscard]] const SceneLines& Lines() const { return _lines; }

private:
    SceneObject* Find(int64_t aId) {
        const auto it = _byId.find(aId);
        return it == _byId.end() ? nullptr : it->second;
    }
    // The index holds only until lines are next removed or inserted, so callers look it up after
    // such a step and not before. An id without a line gives -1.
    int IndexOf(int64_t aId) const {
        for (size_t i = 0; i < _lines.objects.size(); ++i) {
            if (_lines.objects[i].id == aId)
                return static_cast<int>(i);
        }
        return -1;
    }
    // aIndex tells several joints on one object apart and is left out when it is 0: object 12 with
    // index 2 gives {"ref": 12, "index": 2}. An object without an id is written as null.
    std::string Ref(const SceneObject* aObject, int aIndex = 0) const {
        const auto it = _idOf.find(aObject);
        if (it == _idOf.end())
            return "null";
        return aIndex > 0 ? "{\"ref\": " + std::to_string(it->second) + ", \"index\": " + std::to_string(aIndex) + "}"
                          : "{\"ref\": " + std::to_string(it->second) + "}";
    }

    // Takes the lines of every listed descendant of aId out of the file; their ids, in file order.
    std::vector<int64_t> RemoveDescendants(int64_t aId) {
        // The set grows during the scan, so grandchildren are found in the same pass. This relies
        // on a parent's line standing before the lines of its children.
        std::set<int64_t> inside{aId};
        std::vector<int64_t> removed;
        std::vector<SceneLines::Line> kept;
        for (auto& line : _lines.objects) {
            if (line.parent >= 0 && inside.count(line.parent) != 0) {
                inside.insert(line.id);
                removed.push_back(line.id);
                continue;
            }
            kept.push_back(std::move(line));
        }
        _lines.objects = std::move(kept);
        return removed;
    }

    // Gives each new child an id (the removed ones first, then new ones) and puts its line after
    // its parent's line and the lines already under it.
    void InsertChildren(int64_t aParentId, const std::vector<SceneObject*>& aChildren, std::vector<int64_t> aReuse,
                        const std::function<std::string(size_t, SceneObject&, int64_t)>& aLine) {
        std::vector<int64_t> ids;
        for (size_t i = 0; i < aChildren.size(); ++i) {
            // Reusing ids in order keeps references from elsewhere in the file pointing at the
            // segment in the same place. With removed ids 7 and 8, three children and a highest id
            // of 20, the children get 7, 8 and 21; removed ids left over are dropped.
            const int64_t id = i < aReuse.size() ? aReuse[i] : ++_maxId;
            ids.push_back(id);
            _idOf[aChildren[i]] = id;
            _byId[id] = aChildren[i];
        }
        int at = IndexOf(aParentId);
        if (at < 0)
            return;
        // Steps over the lines already below the parent, at any depth, and stops at the first line
        // whose parent is not among them. After RemoveDescendants this is the line right after the
        // parent.
        std::set<int64_t> under{aParentId};
        size_t insert = static_cast<size_t>(at) + 1;
        while (insert < _lines.objects.size() && under.count(_lines.objects[insert].parent) != 0) {
            under.insert(_lines.objects[insert].id);
            ++insert;
        }
        for (size_t i = 0; i < aChildren.size(); ++i) {
            SceneLines::Line line;
            line.id = ids[i];
            line.parent = aParentId;
            line.name = aChildren[i]->GetName();
            // By now every child is in both id maps, so the callback may refer to any of the
            // siblings, including later ones.
            line.text = aLine(i, *aChildren[i], ids[i]);
            _lines.objects.insert(_lines.objects.begin() + static_cast<long>(insert + i), std::move(line));
        }
    }

    // Returns an unfinished object with its brace still open, which Close completes. Of the
    // transform, only the position and the rotation about z are written; a builder that sets a
    // scale or another rotation needs more fields here.
    static std::string Head(SceneObject& aObject, int64_t aId, int64_t aParent, const std::string& aTemplate) {
        const auto& transform = aObject.GetTransform();
        const Platform::Vec3 at = transform.LocalPosition();
        float rotation = transform.LocalEulerAngles().z;
        // Angles above 180 are written as their negative equivalent, so 270 becomes -90.
        if (rotation > 180.0f)
            rotation -= 360.0f;
        std::string text =
            "{\"id\": " + std::to_string(aId) + ", \"name\": " + Quoted(aObject.GetName()) + ", \"parent\": " + std::to_string(aParent);
        if (!aTemplate.empty())
            text += ", \"template\": " + Quoted(aTemplate);
        text += ", \"transform\": {\"position\": [" + Number(at.x) + ", " + Number(at.y) + ", " + Number(at.z) +
                "], \"rotation\": " + Number(rotation, 3) + "}";
        return text;
    }

    // A joint that is not a fixed joint is written as a hinge. The connected body is written as a
    // reference to its object, or null when there is none, so that object must already have its
    // id.
    std::string JointEntry(Platform::Joint2DComponent& aJoint) const {
        const bool fixed = dynamic_cast<Platform::FixedJoint2DComponent*>(&aJoint) != nullptr;
        std::string fields =
            "\"connectedBody\": " + Ref(aJoint.connectedBody.Get() ? &aJoint.connectedBody.Get()->GetSceneObject() : nullptr) +
            ", \"anchor\": " + Vec2Text(aJoint.anchor) + ", \"connectedAnchor\": " + Vec2Text(aJoint.connectedAnchor) +
            ", \"autoConfigureConnectedAnchor\": " + Bool(aJoint.autoConfigureConnectedAnchor);
        if (auto* hinge = dynamic_cast<Platform::HingeJoint2DComponent*>(&aJoint); hinge != nullptr && hinge->useLimits) {
            fields +=
                ", \"useLimits\": true, \"lowerAngle\": " + Number(hinge->lowerAngle) + ", \"upperAngle\": " + Number(hinge->upperAngle);
        }
        // An infinite break force is left out, since Number would turn it into 0.
        if (std::isfinite(aJoint.breakForce))
            fields += ", \"breakForce\": " + Number(aJoint.breakForce);
        return std::string("{\"type\": \"") + (fixed ? "FixedJoint2D" : "HingeJoint2D") + "\", \"fields\": {" + fields + "}}";
    }

    // aValue goes in as it is and must already be JSON text; a string value has to pass through
    // Quoted first, while the component and field names are quoted here.
    static std::string Override(const std::string& aComponent, const std::string& aField, const std::string& aValue) {
        return "{\"path\": \"\", \"component\": " + Quoted(aComponent) + ", \"field\": " + Quoted(aField) + ", \"value\": " + aValue + "}";
    }

    static std::vector<SceneObject*> Children(SceneObject& aObject) {
        std::vector<SceneObject*> children;
        for (const auto& child : aObject.Children())
            children.push_back(child.get());
        return children;
    }

    // The sorting the builder gave a segment, as overrides of its sprite renderer.
    static void SortingOverrides(SceneObject& aSegment, const Platform::Template& aTemplate, std::vector<std::string>& aOverrides) {
        const auto* renderer = aSegment.GetComponent<Platform::SpriteRenderer>();
        const auto* original = aTemplate.Root().GetComponent<Platform::SpriteRenderer>();
        if (renderer == nullptr || original == nullptr)
            return;
        // Only a value that differs from the template's is written, so a segment whose order
        // happens to equal the template's gets no override.
        if (renderer->sortingOrder != original->sortingOrder)
            aOverrides.push_back(Override("SpriteRenderer", "sortingOrder", std::to_string(renderer->sortingOrder)));
        if (renderer->sortingLayerName != original->sortingLayerName)
            aOverrides.push_back(Override("SpriteRenderer", "sortingLayerName", Quoted(renderer->sortingLayerName)));
    }

    // Adds the two lists to the open text from Head and closes the brace. An empty list leaves its
    // key out altogether.
    static std::string Close(std::string aText, const std::vector<std::string>& aComponents, const std::vector<std::string>& aOverrides) {
        auto list = [](const std::vector<std::string>& aItems) {
            std::string out;
            for (size_t i = 0; i < aItems.size(); ++i)
                out += (i == 0 ? "" : ", ") + aItems[i];
            return out;
        };
        if (!aComponents.empty())
            aText += ", \"components\": [" + list(aComponents) + "]";
        if (!aOverrides.empty())
            aText += ", \"overrides\": [" + list(aOverrides) + "]";
        return aText + "}";
    }

    // aOccurrence picks among several components of the same type on one object, counted from 0.
    // An id without a line is ignored.
    void SetField(int64_t aId, const std::string& aComponent, int aOccurrence, const std::string& aField, const std::string& aValue) {
        const int at = IndexOf(aId);
        if (at >= 0)
            _lines.objects[static_cast<size_t>(at)].text =
                SceneLines::SetComponentField(_lines.objects[static_cast<size_t>(at)].text, aComponent, aOccurrence, aField, aValue);
    }

    void RebuildPhysicRope(int64_t aId, PhysicRope& aRope) {
        // The old ids are collected before the segments are replaced, so that InsertChildren can
        // hand them out again. UpdateEndsJoints follows UpdateRope because it hangs the end
        // segments that UpdateRope has just built.
        std::vector<int64_t> reuse = RemoveDescendants(aId);
        aRope.UpdateRope();
        aRope.UpdateEndsJoints();
        const std::vector<SceneObject*> children = Children(aRope.GetSceneObject());
        // Runs parallel to the children: entry i names the template that child i was copied from,
        // so both lists must be read before anything else changes the children.
        const std::vector<int>& templates = aRope.BuiltTemplates();
        // Ids first: the segments refer to one another.
        InsertChildren(aId, children, reuse, [](size_t, SceneObject&, int64_t) { return std::string(); });
        for (size_t i = 0; i < children.size(); ++i) {
            SceneObject& segment = *children[i];
            const auto& prefab = aRope.segmentsPrefabs[static_cast<size_t>(templates[i])];
            const Platform::SceneObject& original = prefab->Root();
            std::vector<std::string> components;
            std::vector<std::string> overrides;
            auto* link = segment.GetComponent<PhysicRopeSegment>();
            const std::string linkFields = "\"isFirst\": " + Bool(link->isFirst) + ", \"isLast\": " + Bool(link->isLast) +
                                           ", \"prev\": " + Ref(link->prev.Get() ? &link->prev.Get()->GetSceneObject() : nullptr) +
                                           ", \"next\": " + Ref(link->next.Get() ? &link->next.Get()->GetSceneObject() : nullptr) +
                                           ", \"rope\": " + Ref(&aRope.GetSceneObject());
            // A template without the link component has it added with all its fields. One that
            // already carries it gets overrides instead, since adding it would give the segment a
            // second link.
            if (original.GetComponent<PhysicRopeSegment>() == nullptr) {
                components.push_back("{\"type\": \"PhysicRopeSegment\", \"fields\": {" + linkFields + "}}");
            } else {
                overrides.push_back(Override("PhysicRopeSegment", "isFirst", Bool(link->isFirst)));
                overrides.push_back(Override("PhysicRopeSegment", "isLast", Bool(link->isLast)));
                overrides.push_back(
                    Override("PhysicRopeSegment", "prev", Ref(link->prev.Get() ? &link->prev.Get()->GetSceneObject() : nullptr)));
                overrides.push_back(
                    Override("PhysicRopeSegment", "next", Ref(link->next.Get() ? &link->next.Get()->GetSceneObject() : nullptr)));
                overrides.push_back(Override("PhysicRopeSegment", "rope", Ref(&aRope.GetSceneObject())));
            }
            if (aRope.enablePhysics && original.GetComponent<Platform::Body2DComponent>() == nullptr)
                components.push_back("{\"type\": \"Body2D\"}");
            for (auto* joint : segment.GetComponents<Platform::HingeJoint2DComponent>()) {
                // Outside a scene a replaced joint is only switched off and remains among the
                // components, so it has to be filtered out here.
                if (!IsRemovedJoint(*joint))
                    components.push_back(JointEntry(*joint));
            }
            SortingOverrides(segment, *prefab, overrides);
            const int64_t id = _idOf[&segment];
            // Fills in the empty text that InsertChildren stored, and relies on every child having
            // a line by now.
            _lines.objects[static_cast<size_t>(IndexOf(id))].text = Close(Head(segment, id, aId, prefab->Path()), components, overrides);
        }
        // The rope's own line is kept rather than written anew, so the two flags that the builder
        // may have changed are put into it one by one.
        SetField(aId, "PhysicRope", 0, "connectedFirstSegment", Bool(aRope.connectedFirstSegment));
        SetField(aId, "PhysicRope", 0, "connectedLastSegment", Bool(aRope.connectedLastSegment));
    }

    void RebuildCurveRope(int64_t aId, CurveRope& aRope) {
        std::vector<int64_t> reuse = RemoveDescendants(aId);
        // Recomputed from the key points before the segments are laid and stored at the end, so
        // the saved curve and the saved segments come from the same points.
        aRope.curve = CurveRope::GetBezierCurve(aRope.points);
        aRope.UpdateRope();
        const std::vector<SceneObject*> children = Children(aRope.GetSceneObject());
        const std::vector<int>& templates = aRope.BuiltTemplates();
        // These lines hold no references between segments, so each text can be written as its line
        // is inserted, without the second pass that the physical rope needs.
        InsertChildren(aId, children, reuse, [&](size_t aIndex, SceneObject& aSegment, int64_t aSegmentId) {
            const auto& prefab = aRope.segments[static_cast<size_t>(templates[aIndex])];
            std::vector<std::string> overrides;
            SortingOverrides(aSegment, *prefab, overrides);
            return Close(Head(aSegment, aSegmentId, aId, prefab->Path()), {}, overrides);
        });
        std::string curve = "[";
        for (size_t i = 0; i < aRope.curve.size(); ++i)
            curve += (i == 0 ? "" : ", ") + Vec2Text(aRope.curve[i]);
        SetField(aId, "CurveRope", 0, "curve", curve + "]");
    }

    void RebuildWire(int64_t aId, InteractiveWire& aWire) {
        std::vector<int64_t> reuse = RemoveDescendants(aId);
        aWire.UpdateRope();
        const std::vector<SceneObject*> children = Children(aWire.GetSceneObject());
        const std::vector<int>& templates = aWire.BuiltTemplates();
        InsertChildren(aId, children, reuse, [&](size_t aIndex, SceneObject& aSegment, int64_t aSegmentId) {
            const auto& prefab = aWire.segmentsPrefabs[static_cast<size_t>(templates[aIndex])];
            std::vector<std::string> components;
            std::vector<std::string> overrides;
            const bool last = aSegment.GetComponent<InteractiveWireSegement>()->isLast;
            // A template without the component has it added to every segment, with the flag. If
            // the template has it, only the last segment needs an override.
            if (prefab->Root().GetComponent<InteractiveWireSegement>() == nullptr)
                components.push_back(std::string("{\"type\": \"InteractiveWireSegement\", \"fields\": {\"isLast\": ") + Bool(last) + "}}");
            else if (last)
                overrides.push_back(Override("InteractiveWireSegement", "isLast", "true"));
            SortingOverrides(aSegment, *prefab, overrides);
            return Close(Head(aSegment, aSegmentId, aId, prefab->Path()), components, overrides);
        });
        // Built after InsertChildren, because the new segments have no ids before that and would
        // all be written as null.
        std::string segments = "[";
        for (size_t i = 0; i < aWire.segments.size(); ++i) {
            const auto* segment = aWire.segments[i].Get();
            segments += (i == 0 ? "" : ", ") + Ref(segment != nullptr ? &segment->GetSceneObject() : nullptr);
        }
        SetField(aId, "InteractiveWire", 0, "segments", segments + "]");
    }

    // The point query of the joints, over the built objects' box colliders (nothing is in a
    // physics world while the file is rebuilt): the first, in file order, that holds the point.
    SceneObject* ColliderAt(const Platform::Vec2& aPoint, Platform::LayerMask aMask) {
        for (const auto& line : _lines.objects) {
            SceneObject* object = Find(line.id);
            if (object == nullptr || !aMask.Contains(object->GetLayer()))
                continue;
            for (auto* box : object->GetComponents<Platform::BoxCollider2DComponent>()) {
                // The box is placed by the object's world position and scale and tested along the
                // world axes, edges included. The absolute value keeps a mirrored object's extents
                // positive: size 2 at scale -1.5 reaches 1.5 to either side.
                const Platform::Vec3 at = object->GetTransform().Position();
                const Platform::Vec3 scale = object->GetTransform().LossyScale();
                const float cx = at.x + box->offset.x * scale.x;
                const float cy = at.y + box->offset.y * scale.y;
                const float hx = std::abs(box->size.x * scale.x) * 0.5f;
                const float hy = std::abs(box->size.y * scale.y) * 0.5f;
                if (std::abs(aPoint.x - cx) <= hx && std::abs(aPoint.y - cy) <= hy)
                    return object;
            }
        }
        return nullptr;
    }

    // Works in a fixed order: find the ports, clear the joints, strip the ports' old lines, make
    // the joints again, store each joint reference and finally write the ports' joints and
    // children. The ports are collected before ClearJoints so that their old joints and children
    // can be taken out of the file.
    void RebuildJoints(InteractiveJointHelper& aHelper) {
        const InteractiveJoint::PointQuery query = [this](const Platform::Vec2& aPoint, Platform::LayerMask aMask) {
            return ColliderAt(aPoint, aMask);
        };
        // The ports the joints reach, before and after: their joints and children are rewritten.
        std::set<SceneObject*> ports;
        for (const auto& child : aHelper.GetSceneObject().Children()) {
            for (auto* joint : child->GetComponents<InteractiveJoint>()) {
                const Platform::Vec3 at = joint->GetTransform().Position();
                if (SceneObject* port = ColliderAt({at.x, at.y}, joint->connectionMask);
                    port != nullptr && port->GetComponent<InteractiveJointPort>() != nullptr)
                    ports.insert(port);
            }
        }
        aHelper.ClearJoints(query);
        std::map<SceneObject*, std::vector<int64_t>> reuse;
        for (SceneObject* port : ports) {
            const int64_t portId = _idOf[port];
            reuse[port] = RemoveDescendants(portId);
            // Looked up only after RemoveDescendants, which may have moved the port's line.
            const int at = IndexOf(portId);
            if (at >= 0)
                _lines.objects[static_cast<size_t>(at)].text =
                    SceneLines::RemoveComponents(_lines.objects[static_cast<size_t>(at)].text, kJointTypes);
        }
        aHelper.UpdateJoints(query);
        for (const auto& child : aHelper.GetSceneObject().Children()) {
            // Counts every InteractiveJoint on the child, also one that made no joint, so that it
            // matches the position of the component in the line.
            int occurrence = 0;
            for (auto* joint : child->GetComponents<InteractiveJoint>()) {
                Platform::Joint2DComponent* made = joint->jointRef.Get();
                std::string value = "null";
                if (made != nullptr) {
                    SceneObject& port = made->GetSceneObject();
                    ports.insert(&port);
                    int index = 0;
                    for (auto* other : port.GetComponents<Platform::Joint2DComponent>()) {
                        if (other == made)
                            break;
                        // Switched-off joints are not written to the file, so they must not count.
                        // If the port holds a removed joint, a kept one and then the new one, the
                        // new joint gets index 1.
                        index += IsRemovedJoint(*other) ? 0 : 1;
                    }
                    value = Ref(&port, index);
                }
                const auto it = _idOf.find(child.get());
                if (it != _idOf.end())
                    SetField(it->second, "InteractiveJoint", occurrence, "jointRef", value);
                ++occurrence;
            }
        }
        for (SceneObject* port : ports) {
            const int64_t portId = _idOf[port];
            const int at = IndexOf(portId);
            if (at < 0)
                continue;
            // This reference is valid only until InsertChildren below adds lines to the vector, so
            // the joints are written first.
            std::string& text = _lines.objects[static_cast<size_t>(at)].text;
            for (auto* joint : port->GetComponents<Platform::Joint2DComponent>()) {
                if (!IsRemovedJoint(*joint))
                    text = SceneLines::AddComponent(text, JointEntry(*joint));
            }
            auto* connector = port->GetComponent<InteractiveJointPort>();
            // The port's children are all written as copies of its connection prefab. Without one
            // the path is empty and Head leaves the template out.
            const std::string path =
                connector != nullptr && connector->connectionPrefab ? connector->connectionPrefab->Path() : std::string();
            std::vector<SceneObject*> children;
            for (const auto& child : port->Children()) {
                // A switched-off child gets no line and so disappears from the file when its old
                // line was taken out above.
                if (child->IsActiveSelf())
                    children.push_back(child.get());
            }
            // A port that was not among those found at the start has no entry in the map; the
            // lookup then creates an empty list and its children get new ids.
            InsertChildren(portId, children, reuse[port], [&](size_t, SceneObject& aChild, int64_t aChildId) {
                return Close(Head(aChild, aChildId, portId, path), {}, {});
            });
        }
    }

    SceneLines _lines;
    // Owns the built object trees; the two maps below hold plain pointers into them.
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::unordered_map<int64_t, SceneObject*> _byId;
    std::unordered_map<const SceneObject*, int64_t> _idOf;
    int64_t _maxId = 0;
};

} // namespace

// The allowed characters include neither a slash nor a dot, so the name stays a single file name
// directly under the Scenes folder once Run puts it into the path.
bool IsPlainSceneName(const std::string& aName) {
    if (aName.empty() || aName.size() > 128)
        return false;
    return std::all_of(aName.begin(), aName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Returns 2 when the name is malformed or no such scene exists, 1 when reading, building or
// writing fails, and 0 once the file is written.
int Run(const std::string& aName) {
    if (!IsPlainSceneName(aName)) {
        Kelmont::K::Error("`" + aName + "` is not a scene name (letters, digits, '_' and '-' only); nothing rebuilt", kSender);
        return 2;
    }
    const std::string file = Platform::Assets::Root() + "/Scenes/" + aName + ".scene.json";
    if (!Platform::Files::IsFile(file)) {
        Kelmont::K::Error("There is no scene `" + aName + "` under the data root; nothing rebuilt", kSender);
        return 2;
    }
    std::optional<SceneLines> lines = SceneLines::Read(file);
    if (!lines)
        return 1;
    Rebuild rebuild(std::move(*lines));
    if (!rebuild.Prepare()) {
        Kelmont::K::Error("Scene `" + aName + "` has no objects to rebuild", kSender);
        return 1;
    }
    rebuild.Run();
    std::string error;
    // The scene file is written only here, after all rebuilds have changed the lines in memory, so
    // an earlier return leaves it as it was.
    if (!Platform::Files::WriteAtomic(file, rebuild.Lines().Text(), &error)) {
        Kelmont::K::Error("Scene `" + aName + "` could not be written: " + error, kSender);
        return 1;
    }
    Kelmont::K::Log("Scene `" + aName + "` rebuilt", kSender);
    return 0;
}

} // namespace Vexmire::SceneRebuild
