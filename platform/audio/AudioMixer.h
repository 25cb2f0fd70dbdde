#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class AudioMixer;

/// One bus of a mixer. Its level (decibels) multiplies every source routed to it and every group
/// below it. Owned by its mixer; a std::shared_ptr to a group keeps the whole mixer alive.
class AudioMixerGroup {
public:
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] int ParentIndex() const { return _parent; } // -1 for the root group "Master"
    [[nodiscard]] AudioMixer& Mixer() const { return *_mixer; }

private:
    friend class AudioMixer;
    AudioMixer* _mixer = nullptr;
    std::string _name;
    int _index = 0;
    int _parent = -1;
};

/// A stored set of group levels. Snapshots are blended by weight into the levels the mixer plays.
/// Owned by its mixer; pointers to it stay valid while the mixer lives.
class AudioMixerSnapshot {
public:
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Level of a group in this snapshot, in decibels; groups it does not name are at 0 dB.
    [[nodiscard]] float Level(int aGroupIndex) const;
    [[nodiscard]] AudioMixer& Mixer() const { return *_mixer; }

private:
    friend class AudioMixer;
    AudioMixer* _mixer = nullptr;
    std::string _name;
    std::vector<float> _levels; // per group index, decibels
};

/// A tree of groups under "Master", snapshots of their levels, and exposed parameters: named
/// group levels in decibels that, once set, win over the snapshots until cleared.
/// Made through Create or FromJsonText and held by std::shared_ptr. Every call may be made on the
/// main thread while the audio thread mixes; each takes the audio lock briefly.
class AudioMixer : public Object, public std::enable_shared_from_this<AudioMixer> {
public:
    [[nodiscard]] static std::shared_ptr<AudioMixer> Create(std::string aName);
    /// Reads a mixer description:
    /// {"groups": [{"name": "Music", "parent": "Master"}, …],
    ///  "parameters": [{"name": "Music", "group": "Music"}, …],
    ///  "snapshots": [{"name": "Main", "levels": {"Music": 0, "Game": -80}}, …]}.
    /// Faulty entries are skipped with a warning naming aSourceName; broken JSON gives a mixer
    /// with the "Master" group only.
    [[nodiscard]] static std::shared_ptr<AudioMixer> FromJsonText(const std::string& aText, std::string aName,
                                                                  const std::string& aSourceName);
    [[nodiscard]] static std::shared_ptr<AudioMixer> LoadFile(const std::string& aPath);

    AudioMixer(const AudioMixer&) = delete; // groups and snapshots point back into it
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Adds a group below aParent (by name); an existing name or a missing parent warns and gives
    /// the existing group or nullptr.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& aName, const std::string& aParent = "Master");
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& aName);
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> Master() { return FindGroup("Master"); }
    [[nodiscard]] int GroupCount() const { return static_cast<int>(_groups.size()); }

    /// Adds a snapshot with every group at 0 dB, or gives the existing one of that name.
    AudioMixerSnapshot* AddSnapshot(const std::string& aName);
    /// Sets a group's level (decibels) in a snapshot. An unknown group warns and changes nothing.
    AudioMixer& SetSnapshotLevel(AudioMixerSnapshot* aSnapshot, const std::string& aGroup, float aDecibels);
    [[nodiscard]] AudioMixerSnapshot* FindSnapshot(const std::string& aName);

    /// Names a group's level as a parameter. Returns false (with a warning) for an unknown group.
    bool ExposeParameter(const std::string& aName, const std::string& aGroup);
    /// Sets a parameter's level in decibels; false when no parameter has that name.
    bool SetFloat(const std::string& aName, float aDecibels);
    /// The parameter's current level: its set value, else the level the snapshots give its group.
    bool GetFloat(const std::string& aName, float& aDecibels) const;
    /// Hands the parameter's group back to the snapshots.
    bool ClearFloat(const std::string& aName);

    /// Moves every group's level towards the weighted mean of the snapshots' levels (weights
    /// normalised; decibels averaged), linearly over aSeconds of Advance time (0: at once).
    /// Snapshots of another mixer, or null entries, are skipped; a weight sum of 0 changes nothing.
    void TransitionToSnapshots(std::span<AudioMixerSnapshot* const> aSnapshots, std::span<const float> aWeights, float aSeconds);
    void TransitionTo(AudioMixerSnapshot* aSnapshot, float aSeconds);
    /// Advances a running transition by aSeconds (the frame loop calls it with unscaled time).
    void Advance(float aSeconds);

    /// The level of a group on its own (parameter or blended snapshots), decibels.
    [[nodiscard]] float GroupLevel(const std::string& aGroup) const;
    /// The gain a source routed to the group gets: the product of the levels from the group up to
    /// "Master", linear. Caller holds the audio lock.
    [[nodiscard]] float EffectiveGainLocked(int aGroupIndex) const;

private:
    explicit AudioMixer(std::string aName);
    [[nodiscard]] int FindGroupIndex(const std::string& aName) const;
    [[nodiscard]] float LevelLocked(int aGroupIndex) const;
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> GroupHandle(int aIndex);

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
    std::unordered_map<std::string, int> _parameters; // name → group index
    std::vector<std::optional<float>> _overrides;     // per group, decibels set through a parameter
    std::vector<float> _levels;                       // per group, blended snapshot level now, decibels
    std::vector<float> _from;                         // per group, level when the transition started
    std::vector<float> _to;                           // per group, level the transition ends at
    float _transitionTime = 0.0f;                     // seconds, total
    float _transitionElapsed = 0.0f;                  // seconds
    bool _transitioning = false;
};

} // namespace Platform
