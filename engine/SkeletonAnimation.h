#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Node;

// A small skeletal animation player. Bones are nodes (usually children of the component's
// node); an animation is a named set of keyframe curves, each moving one bone's rotation or
// position away from its rest pose. Tracks play one animation each and are sampled every frame
// in track order, so a higher track overrides what a lower one set on the same bone channel.
// Everything is built at set-up; playing allocates nothing.
class SkeletonAnimation : public Component {
  public:
    enum class Channel { Rotation, X, Y };
    struct Key {
        float time = 0;
        float value = 0;  // offset from the rest pose: degrees, or units
    };
    struct Curve {
        int bone = 0;
        Channel channel = Channel::Rotation;
        std::vector<Key> keys;  // in time order
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Curve> curves;
    };
    static constexpr int TRACK_COUNT = 2;

    // Registers a bone with its present local pose as its rest pose; returns the bone index.
    int AddBone(Node* bone);
    // The returned reference lasts until the next animation is added.
    Animation& AddAnimation(std::string name, float duration);
    // A curve of keys for one bone channel; keys must come in time order.
    static void AddCurve(Animation& animation, int bone, Channel channel, std::vector<Key> keys);

    // Plays the named animation on a track from its start; an unknown name clears the track.
    void SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    // Name of the animation playing on the track, empty when none.
    std::string_view CurrentAnimation(int track) const;
    float TrackTime(int track) const { return tracks[track].time; }
    bool IsLooping(int track) const { return tracks[track].loop; }

    // Applies the tracks at their present times (also done after every advance).
    void Apply();

  protected:
    void Tick() override;

  private:
    struct Bone {
        Node* node = nullptr;
        float restX = 0, restY = 0, restRotation = 0;
    };
    struct Track {
        int animation = -1;  // index into animations, -1 for none
        float time = 0;
        bool loop = false;
    };

    static float Sample(const std::vector<Key>& keys, float time);
    float LocalTime(const Track& track) const;

    std::vector<Bone> bones;
    std::vector<Animation> animations;
    Track tracks[TRACK_COUNT];
};

}  // namespace engine
