/*
 * Walks built objects depth first and warns about names in their components that lead to nothing.
 * Run starts at each root, CheckObject tests one object's widgets, labels and rigs and then calls
 * itself for the children, and Problem words the warnings alike. It works on finished objects, so
 * it has to run after the scene or template is built, and it changes none of them.
 */
#include "platform/assets/ReferenceCheck.h"

#include <set>

#include "platform/assets/Assets.h"
#include "platform/render/Atlas.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonDataCache.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Platform::ReferenceCheck {
namespace {

void Problem(const std::string& aFile, const SceneObject& aObject, const std::string& aField, const std::string& aText) {
    AssetWarning("[DataCheck] `" + aFile + "`, object `" + aObject.GetName() + "`, field `" + aField + "`: " + aText);
}

// Every region path the rig's skins show, once each.
std::set<std::string> RegionPaths(const SkeletonData& aRig) {
    // Several skins often show the same region, and the set folds these into one entry, so a
    // region missing from the atlas is reported once per renderer and not once per skin.
    std::set<std::string> paths;
    for (const auto& skin : aRig.Skins) {
        if (!skin)
            continue;
        for (const Skin::Entry& entry : skin->Entries()) {
            if (!entry.Value || entry.Value->AttachmentKind() != Attachment::Kind::Region)
                continue;
            // The kind was tested just above, which is what makes this static_cast valid.
            const auto& region = static_cast<const RegionAttachment&>(*entry.Value);
            // A region without a path of its own is looked up in the atlas by its attachment name.
            paths.insert(region.Path.empty() ? region.Name() : region.Path);
        }
    }
    return paths;
}

void CheckObject(const SceneObject& aObject, const std::string& aFile) {
    for (const SpriteWidget* widget : aObject.GetComponents<SpriteWidget>()) {
        // A widget with no atlas or no sprite name is treated as unset, not as broken; only a name
        // its atlas cannot answer is a problem.
        if (widget->atlas && !widget->spriteName.empty() && !widget->atlas->GetSprite(widget->spriteName)) {
            Problem(aFile, aObject, "spriteName", "atlas `" + widget->atlas->GetName() + "` has no sprite `" + widget->spriteName + "`");
        }
    }
    for (const Label* label : aObject.GetComponents<Label>()) {
        if (!label->fontPath.empty() && !Font::Get(label->fontPath, label->fontSize)) {
            Problem(aFile, aObject, "fontPath", "`" + label->fontPath + "` opens no font");
        }
    }
    for (const SkeletonAnimationComponent* animation : aObject.GetComponents<SkeletonAnimationComponent>()) {
        // An empty rig name means none was chosen, so it passes without a warning.
        if (animation->rig.empty())
            continue;
        const std::shared_ptr<const SkeletonData> rig = SkeletonDataCache::Load(animation->rig);
        if (!rig) {
            Problem(aFile, aObject, "rig", "`" + animation->rig + "` names no rig under `" + SkeletonDataCache::Root() + "`");
            continue;
        }
        // The rig and the atlas sit on different components, so each rig is checked against every
        // skeleton renderer on the same object. Renderers on children are not paired with it.
        for (const SkeletonRenderer* renderer : aObject.GetComponents<SkeletonRenderer>()) {
            if (!renderer->atlas)
                continue;
            for (const std::string& path : RegionPaths(*rig)) {
                if (!renderer->atlas->GetSprite(path)) {
                    Problem(aFile, aObject, "atlas",
                            "atlas `" + renderer->atlas->GetName() + "` lacks region `" + path + "` of rig `" + animation->rig + "`");
                }
            }
        }
    }
    const Transform& transform = aObject.GetTransform();
    // Children are reported under their own names but with the same file.
    for (int i = 0; i < transform.ChildCount(); ++i)
        CheckObject(transform.GetChild(i)->GetSceneObject(), aFile);
}

} // namespace

void Run(const std::vector<std::unique_ptr<SceneObject>>& aRoots, const std::string& aFile) {
    for (const auto& root : aRoots) {
        if (root)
            CheckObject(*root, aFile);
    }
}

} // namespace Platform::ReferenceCheck
