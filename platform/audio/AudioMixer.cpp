/*
 * Keeps a tree of named volume groups whose decibel levels come from snapshots, blended over time,
 * or from overrides set through named parameters. `_groups`, `_overrides`, `_levels`, `_from`,
 * `_to` and each snapshot's `_levels` share one group index, so they must grow together. The lock
 * is `AudioMutex`, which `AudioEngine::Mix` holds too; `FindGroupIndex`, `GroupHandle` and the
 * methods ending in `Locked` do not take it themselves. Loading from JSON adds groups first, then
 * the parameters and snapshots that refer to them.
 */
#include "platform/audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "platform/assets/DataLimits.h"
#include "platform/audio/AudioLock.h"
#include "platform/audio/Decibels.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"

namespace Platform {
namespace {

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[AudioMixer] " + aText); }

// Limits a level to the range from silence to +20 dB, so 35 is stored as 20.
float ClampLevel(float aDecibels) { return std::clamp(aDecibels, kSilentDecibels, 20.0f); }

} // namespace

// One mutex for the whole process, created on first use. It is not recursive: calling a method
// that locks it while already holding it would deadlock.
std::mutex& AudioMutex() {
    static std::mutex mutex;
    return mutex;
}

float AudioMixerSnapshot::Level(int aGroupIndex) const {
    // An index outside the list reads as 0 dB, the level new groups start with.
    return aGroupIndex >= 0 && aGroupIndex < static_cast<int>(_levels.size()) ? _levels[static_cast<size_t>(aGroupIndex)] : 0.0f;
}

AudioMixer::AudioMixer(std::string aName) { _name = std::move(aName); }

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string aName) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(aName)));
    // Master takes index 0 and gives the other groups a root to hang from. The four vectors get
    // their matching first entry below.
    auto master = std::make_unique<AudioMixerGroup>();
    master->_mixer = mixer.get();
    master->_name = "Master";
    mixer->_groups.push_back(std::move(master));
    mixer->_overrides.emplace_back();
    mixer->_levels.push_back(0.0f);
    mixer->_from.push_back(0.0f);
    mixer->_to.push_back(0.0f);
    return mixer;
}

int AudioMixer::FindGroupIndex(const std::string& aName) const {
    for (size_t i = 0; i < _groups.size(); ++i) {
        if (_groups[i]->_name == aName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::GroupHandle(int aIndex) {
    if (aIndex < 0) {
        return nullptr;
    }
    // The handle points at the group but shares ownership of the whole mixer, so holding a group
    // keeps its mixer alive. This needs the mixer itself to be owned by a shared_ptr.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), _groups[static_cast<size_t>(aIndex)].get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& aName, const std::string& aParent) {
    std::lock_guard lock(AudioMutex());
    if (const int existing = FindGroupIndex(aName); existing >= 0) {
        Warn("Mixer `" + _name + "` already has a group `" + aName + "`; the existing one is kept");
        return GroupHandle(existing);
    }
    // The parent has to exist already, so an added group's parent has a lower index than its own.
    // That keeps the tree free of loops, which `EffectiveGainLocked` relies on to finish.
    const int parent = FindGroupIndex(aParent);
    if (parent < 0 || aName.empty()) {
        Warn("Mixer `" + _name + "` has no parent group `" + aParent + "` for group `" + aName + "`; group skipped");
        return nullptr;
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->_mixer = this;
    group->_name = aName;
    group->_index = static_cast<int>(_groups.size());
    group->_parent = parent;
    _groups.push_back(std::move(group));
    _overrides.emplace_back();
    _levels.push_back(0.0f);
    _from.push_back(0.0f);
    _to.push_back(0.0f);
    // Existing snapshots get a 0 dB entry for the new group; without it, `TransitionToSnapshots`
    // would read past the end of their levels.
    for (auto& snapshot : _snapshots) {
        snapshot->_levels.push_back(0.0f);
    }
    return GroupHandle(static_cast<int>(_groups.size()) - 1);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& aName) {
    std::lock_guard lock(AudioMutex());
    return GroupHandle(FindGroupIndex(aName));
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& aName) {
    std::lock_guard lock(AudioMutex());
    // Asking for a known name returns that snapshot with its levels untouched, so two entries of
    // one name in a file fill the same snapshot.
    for (auto& snapshot : _snapshots) {
        if (snapshot->_name == aName) {
            return snapshot.get();
        }
    }
    auto snapshot = std::make_unique<AudioMixerSnapshot>();
    snapshot->_mixer = this;
    snapshot->_name = aName;
    // Groups that are never given a level stay at 0 dB in this snapshot.
    snapshot->_levels.assign(_groups.size(), 0.0f);
    _snapshots.push_back(std::move(snapshot));
    return _snapshots.back().get();
}

AudioMixer& AudioMixer::SetSnapshotLevel(AudioMixerSnapshot* aSnapshot, const std::string& aGroup, float aDecibels) {
    std::lock_guard lock(AudioMutex());
    const int group = FindGroupIndex(aGroup);
    // A snapshot of another mixer is refused because its levels follow that mixer's group indices.
    if (aSnapshot == nullptr || aSnapshot->_mixer != this || group < 0) {
        Warn("Mixer `" + _name + "` cannot set group `" + aGroup + "` in that snapshot; level skipped");
        return *this;
    }
    aSnapshot->_levels[static_cast<size_t>(group)] = ClampLevel(aDecibels);
    return *this;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& aName) {
    std::lock_guard lock(AudioMutex());
    for (auto& snapshot : _snapshots) {
        if (snapshot->_name == aName) {
            return snapshot.get();
        }
    }
    return nullptr;
}

bool AudioMixer::ExposeParameter(const std::string& aName, const std::string& aGroup) {
    std::lock_guard lock(AudioMutex());
    const int group = FindGroupIndex(aGroup);
    if (group < 0 || aName.empty()) {
        Warn("Mixer `" + _name + "` has no group `" + aGroup + "` for parameter `" + aName + "`; parameter skipped");
        return false;
    }
    // Exposing a name again points it at the new group. Several names may lead to one group, and
    // they then share its single override.
    _parameters[aName] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& aName, float aDecibels) {
    std::lock_guard lock(AudioMutex());
    const auto found = _parameters.find(aName);
    if (found == _parameters.end()) {
        return false;
    }
    // The override hides the snapshot level until `ClearFloat`, while transitions go on changing
    // `_levels` underneath.
    _overrides[static_cast<size_t>(found->second)] = ClampLevel(aDecibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& aName, float& aDecibels) const {
    std::lock_guard lock(AudioMutex());
    const auto found = _parameters.find(aName);
    if (found == _parameters.end()) {
        return false;
    }
    // Reports the level in force, which is the snapshot level when no override is set.
    aDecibels = LevelLocked(found->second);
    return true;
}

bool AudioMixer::ClearFloat(const std::string& aName) {
    std::lock_guard lock(AudioMutex());
    const auto found = _parameters.find(aName);
    if (found == _parameters.end()) {
        return false;
    }
    // The group returns at once to wherever its snapshot level stands by now, without a fade.
    _overrides[static_cast<size_t>(found->second)].reset();
    return true;
}

void AudioMixer::TransitionToSnapshots(std::span<AudioMixerSnapshot* const> aSnapshots, std::span<const float> aWeights, float aSeconds) {
    std::lock_guard lock(AudioMutex());
    // Holds the weighted average of the snapshots' decibel levels. Weights need not add up to 1:
    // levels of 0 and -20 with weights 1 and 3 sum to -60, and divided by 4 give -15.
    std::vector<float> target(_groups.size(), 0.0f);
    float weightSum = 0.0f;
    // Surplus snapshots or weights without a partner are ignored.
    const size_t count = std::min(aSnapshots.size(), aWeights.size());
    for (size_t i = 0; i < count; ++i) {
        const AudioMixerSnapshot* snapshot = aSnapshots[i];
        const float weight = aWeights[i];
        // The negated comparison also skips a NaN weight, which would otherwise spoil the whole
        // average.
        if (snapshot == nullptr || snapshot->_mixer != this || !(weight > 0.0f)) {
            continue;
        }
        weightSum += weight;
        for (size_t g = 0; g < target.size(); ++g) {
            target[g] += weight * snapshot->_levels[g];
        }
    }
    // With no usable snapshot the levels, and a transition already running, stay as they are.
    if (!(weightSum > 0.0f)) {
        return;
    }
    for (float& level : target) {
        level /= weightSum;
    }
    // Starts from the present levels, so interrupting a transition halfway causes no jump.
    _from = _levels;
    _to = std::move(target);
    _transitionTime = std::max(0.0f, aSeconds);
    _transitionElapsed = 0.0f;
    _transitioning = true;
    // Zero time applies the target now. `Advance` divides by the transition time, so a transition
    // may stay active only when that time is above zero.
    if (_transitionTime <= 0.0f) {
        _levels = _to;
        _transitioning = false;
    }
}

void AudioMixer::TransitionTo(AudioMixerSnapshot* aSnapshot, float aSeconds) {
    const float weight = 1.0f;
    // A null snapshot is skipped there, which leaves the mixer unchanged.
    TransitionToSnapshots(std::span<AudioMixerSnapshot* const>(&aSnapshot, 1), std::span<const float>(&weight, 1), aSeconds);
}

void AudioMixer::Advance(float aSeconds) {
    std::lock_guard lock(AudioMutex());
    if (!_transitioning || !(aSeconds > 0.0f)) {
        return;
    }
    _transitionElapsed += aSeconds;
    // Stops at 1 so that a long frame cannot overshoot. From 0 to -20 dB over 2 s, half a second
    // in gives t = 0.25 and a level of -5.
    const float t = std::min(1.0f, _transitionElapsed / _transitionTime);
    for (size_t g = 0; g < _levels.size(); ++g) {
        _levels[g] = _from[g] + (_to[g] - _from[g]) * t;
    }
    if (t >= 1.0f) {
        // Copies the target exactly, without the rounding left by the interpolation.
        _levels = _to;
        _transitioning = false;
    }
}

float AudioMixer::LevelLocked(int aGroupIndex) const {
    const auto index = static_cast<size_t>(aGroupIndex);
    return _overrides[index] ? *_overrides[index] : _levels[index];
}

float AudioMixer::GroupLevel(const std::string& aGroup) const {
    std::lock_guard lock(AudioMutex());
    const int group = FindGroupIndex(aGroup);
    return group < 0 ? 0.0f : LevelLocked(group);
}

float AudioMixer::EffectiveGainLocked(int aGroupIndex) const {
    float gain = 1.0f;
    // Walks from the group up through its parents, multiplying their gains, and ends when a parent
    // index lies outside the list. A zero cannot be raised again by a parent, so the walk may stop
    // early.
    for (int group = aGroupIndex; group >= 0 && group < static_cast<int>(_groups.size());
         group = _groups[static_cast<size_t>(group)]->_parent) {
        gain *= DecibelsToGain(LevelLocked(group));
        if (gain == 0.0f) {
            break;
        }
    }
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJsonText(const std::string& aText, std::string aName, const std::string& aSourceName) {
    auto mixer = Create(std::move(aName));
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is caught by the check below.
    const nlohmann::json document = nlohmann::json::parse(aText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Warn("Mixer file `" + aSourceName + "` is not a JSON object; the mixer has the Master group only");
        return mixer;
    }
    if (const std::string deep = DataLimits::DepthProblem(document); !deep.empty()) {
        Warn("Mixer file `" + aSourceName + "` " + deep + "; the mixer has the Master group only");
        return mixer;
    }
    auto text = [](const nlohmann::json& aObject, const char* aKey, const std::string& aDefault = {}) {
        const auto found = aObject.find(aKey);
        return found != aObject.end() && found->is_string() ? found->get<std::string>() : aDefault;
    };
    const nlohmann::json groups = document.value("groups", nlohmann::json::array());
    // A group whose parents lead back to itself can never be placed; it is named once and skipped.
    std::map<std::string, std::string> parents;
    for (const auto& group : groups) {
        // A missing parent means Master, here and when the groups are added. For a repeated name,
        // `emplace` keeps the first parent.
        if (group.is_object() && !text(group, "name").empty())
            parents.emplace(text(group, "name"), text(group, "parent", "Master"));
    }
    std::set<std::string> inCycle;
    for (const auto& [name, parent] : parents) {
        std::string path = name;
        std::string at = parent;
        // Follows parents until the walk returns to `name` or leaves the file's groups. With A
        // under B and B under A, starting at A reaches B and then A, and reports A -> B -> A. The
        // step limit ends walks caught in a loop that does not contain `name`, such as C under A;
        // C is not marked here, but is skipped later because its parent was never added.
        for (size_t step = 0; step <= parents.size() && at != name && parents.contains(at); ++step) {
            path += " -> " + at;
            at = parents.at(at);
        }
        if (at != name)
            continue;
        inCycle.insert(name);
        Warn("Mixer file `" + aSourceName + "`: group `" + name + "` " +
             (parent == name ? "is its own parent" : "is its own ancestor (" + path + " -> " + name + ")") + "; skipped");
    }
    for (const auto& group : groups) {
        if (!group.is_object() || text(group, "name").empty()) {
            Warn("Mixer file `" + aSourceName + "` has a group without a name; skipped");
            continue;
        }
        // Groups are added in file order and `AddGroup` looks only at those already present, so a
        // parent must be listed before its children.
        if (!inCycle.contains(text(group, "name")))
            mixer->AddGroup(text(group, "name"), text(group, "parent", "Master"));
    }
    for (const auto& parameter : document.value("parameters", nlohmann::json::array())) {
        if (parameter.is_object()) {
            mixer->ExposeParameter(text(parameter, "name"), text(parameter, "group"));
        }
    }
    for (const auto& entry : document.value("snapshots", nlohmann::json::array())) {
        if (!entry.is_object() || text(entry, "name").empty()) {
            Warn("Mixer file `" + aSourceName + "` has a snapshot without a name; skipped");
            continue;
        }
        AudioMixerSnapshot* snapshot = mixer->AddSnapshot(text(entry, "name"));
        const auto levels = entry.find("levels");
        if (levels == entry.end() || !levels->is_object()) {
            // The snapshot still exists, with every group at 0 dB if it is new.
            continue;
        }
        for (const auto& [group, level] : levels->items()) {
            if (!level.is_number()) {
                Warn("Mixer file `" + aSourceName + "` snapshot `" + snapshot->Name() + "` has a non-number level for `" + group +
                     "`; 0 dB kept");
                continue;
            }
            // A group name the mixer does not know is reported and skipped there, and the other
            // levels still apply.
            mixer->SetSnapshotLevel(snapshot, group, level.get<float>());
        }
    }
    if (!mixer->_snapshots.empty()) {
        // Zero seconds sets the levels directly, so the mixer does not fade in from 0 dB.
        mixer->TransitionTo(mixer->_snapshots.front().get(), 0.0f); // the first snapshot is where the mixer starts
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& aPath) {
    std::string name = Files::FileName(aPath);
    // Cuts at the first dot, so `MasterMixer.mixer.json` gives `MasterMixer`; a name without a dot
    // is kept whole.
    name = name.substr(0, name.find('.'));
    const auto text = Files::ReadText(aPath);
    if (!text) {
        Warn("Mixer file `" + aPath + "` could not be read; the mixer has the Master group only");
        // An unreadable file still gives a working mixer, so callers need no null check.
        return Create(name);
    }
    return FromJsonText(*text, name, aPath);
}

} // namespace Platform
