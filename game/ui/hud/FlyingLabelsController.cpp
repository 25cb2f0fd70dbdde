#include "game/ui/hud/FlyingLabelsController.h"

#include <algorithm>

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

namespace {
Platform::Color ColorOf(FlyingLabelsController::LabelKind aKind) {
    switch (aKind) {
    case FlyingLabelsController::LabelKind::Damage: return {1.0f, 0.35f, 0.3f, 1.0f};
    case FlyingLabelsController::LabelKind::Health: return {0.4f, 1.0f, 0.45f, 1.0f};
    case FlyingLabelsController::LabelKind::Default:
    default: return {1.0f, 0.86f, 0.3f, 1.0f};
    }
}
} // namespace

std::string FlyingLabelsController::TextOf(const FlyingLabel& aLabel) {
    return aLabel.kind == LabelKind::Damage ? "-" + std::to_string(aLabel.value) : "+" + std::to_string(aLabel.value);
}

void FlyingLabelsController::SpawnLabel(int aValue, const Platform::Vec3& aWorldPosition, LabelKind aKind, ValueMode aMode) {
    FlyingLabel* target = nullptr;
    for (FlyingLabel& label : _labels) {
        if (!label.isVisible || label.kind != aKind)
            continue;
        const float dx = label.origin.x - aWorldPosition.x;
        const float dy = label.origin.y - aWorldPosition.y;
        if (dx * dx + dy * dy <= kReuseDistance * kReuseDistance) {
            target = &label;
            break;
        }
    }
    if (target != nullptr) {
        target->value = aMode == ValueMode::Add ? target->value + aValue : aValue;
    } else {
        target = FreeLabel();
        if (target == nullptr) {
            Kelmont::K::Warning("Can't spawn label `" + std::to_string(aValue) + "`", "FlyingLabelsController");
            return;
        }
        target->kind = aKind;
        target->value = aValue;
    }
    target->origin = aWorldPosition;
    target->age = 0.0f;
    target->isVisible = true;
    if (Platform::Label* label = target->label.Get()) {
        label->SetText(TextOf(*target));
        label->SetColor(ColorOf(aKind));
        label->GetSceneObject().SetActive(true);
    }
    Place(*target);
    // The labels' layer shows with the first label of a level (the HUD hides it with itself).
    if (FlyingLabelsView* view = View(); view != nullptr && !view->GetSceneObject().IsActiveSelf())
        Show();
}

FlyingLabelsController::FlyingLabel* FlyingLabelsController::FreeLabel() {
    for (FlyingLabel& label : _labels)
        if (!label.isVisible && label.label)
            return &label;
    FlyingLabelsView* view = View();
    if (view == nullptr || _labels.size() >= kMaxLabels)
        return nullptr;
    Platform::SceneObject& object = Platform::SceneObject::Create("FlyingLabel", &view->GetTransform());
    object.SetLayer(view->GetSceneObject().GetLayer());
    auto& label = object.AddComponent<Platform::Label>();
    label.fontSize = 28;
    label.alignment = Platform::TextAlignment::Center;
    label.SetSize(160, 40);
    label.SetDepth(40);
    FlyingLabel entry;
    entry.label = &label;
    _labels.push_back(entry);
    return &_labels.back();
}

void FlyingLabelsController::Place(FlyingLabel& aLabel) const {
    Platform::Label* label = aLabel.label.Get();
    const Platform::Camera* camera = Platform::Camera::Main();
    const Platform::UIRoot* root = Platform::UIRoot::First();
    if (label == nullptr || camera == nullptr || root == nullptr)
        return;
    const float t = std::clamp(aLabel.age / kLifetime, 0.0f, 1.0f);
    const Platform::Vec3 world{aLabel.origin.x, aLabel.origin.y + kRise * t, 0.0f};
    const Platform::Vec3 viewport = camera->WorldToViewportPoint(world);
    const Platform::Rect rect = root->LocalRect();
    label->GetTransform().SetLocalPosition({rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, 0.0f});
    label->SetAlpha(t < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.6f) / 0.4f));
}

void FlyingLabelsController::Execute() {
    const float dt = Platform::Time::DeltaTime();
    for (FlyingLabel& label : _labels) {
        if (!label.isVisible)
            continue;
        label.age += dt;
        if (label.age >= kLifetime) {
            label.isVisible = false;
            if (Platform::Label* widget = label.label.Get())
                widget->GetSceneObject().SetActive(false);
            continue;
        }
        Place(label);
    }
}

void FlyingLabelsController::HideLabels() {
    for (FlyingLabel& label : _labels) {
        label.isVisible = false;
        if (Platform::Label* widget = label.label.Get())
            widget->GetSceneObject().SetActive(false);
    }
}

void FlyingLabelsController::RemovedFromEngine() {
    _labels.clear();
    ScreenController::RemovedFromEngine();
}

} // namespace Vexmire
