/*
 * Poses bone nodes from keyframe curves. Set-up registers bones first, since curves refer to them
 * by index, then animations and their curves. Each Tick moves the track times on and calls Apply,
 * which rebuilds the whole pose from the rest values instead of adding to the last frame.
 * SetAnimation and ClearTrack apply at once, so the pose changes without waiting for a Tick.
 */
#include "engine/SkeletonAnimation.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

int SkeletonAnimation::AddBone(Node* bone) {
    const Vec3& p = bone->LocalPosition();
    bones.push_back(Bone{bone, p.x, p.y, bone->LocalRotation()});
    return int(bones.size()) - 1;
}

SkeletonAnimation::Animation& SkeletonAnimation::AddAnimation(std::string name, float duration) {
    animations.push_back(Animation{std::move(name), duration, {}});
    return animations.back();
}

void SkeletonAnimation::AddCurve(Animation& animation, int bone, Channel channel,
                                 std::vector<Key> keys) {
    // Apply indexes the bones with this number directly, so it must be one that AddBone returned.
    animation.curves.push_back(Curve{bone, channel, std::move(keys)});
}

void SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    Track& t = tracks[track];
    t.animation = -1;
    // With duplicate names the first one added is played.
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (animations[i].name == name) {
            t.animation = int(i);
            break;
        }
    }
    t.time = 0;
    t.loop = loop;
    Apply();
}

void SkeletonAnimation::ClearTrack(int track) {
    tracks[track] = Track{};
    Apply();
}

// A one-shot animation that has reached its end is still named here, as only SetAnimation and
// ClearTrack change the track's animation.
std::string_view SkeletonAnimation::CurrentAnimation(int track) const {
    const int animation = tracks[track].animation;
    return animation < 0 ? std::string_view() : std::string_view(animations[animation].name);
}

// Interpolates linearly between neighbouring keys and holds the end values outside them. Keys (0,
// 0) and (2, 10) at time 0.5 give t = 0.25 and the value 2.5.
float SkeletonAnimation::Sample(const std::vector<Key>& keys, float time) {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (time <= b.time) {
            const Key& a = keys[i - 1];
            const float span = b.time - a.time;
            const float t = span > 0 ? (time - a.time) / span : 1;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

float SkeletonAnimation::LocalTime(const Track& track) const {
    const float duration = animations[std::size_t(track.animation)].duration;
    if (duration <= 0)
        return 0;
    // Track time keeps growing; only this reading is folded. With duration 2, time 5 reads as 1
    // when looping and as 2 when not.
    if (track.loop)
        return std::fmod(track.time, duration);
    return track.time < duration ? track.time : duration;
}

void SkeletonAnimation::Apply() {
    // Without this reset, a channel that no current curve drives would keep its value from an
    // earlier animation. Depth is not animated, so z stays as it is.
    for (const Bone& bone : bones) {
        const Vec3& p = bone.node->LocalPosition();
        bone.node->SetLocalPosition({bone.restX, bone.restY, p.z});
        bone.node->SetLocalRotation(bone.restRotation);
    }
    for (const Track& track : tracks) {
        if (track.animation < 0)
            continue;
        const float time = LocalTime(track);
        for (const Curve& curve : animations[std::size_t(track.animation)].curves) {
            const Bone& bone = bones[std::size_t(curve.bone)];
            const float value = Sample(curve.keys, time);
            // Read afresh for each curve, so that an X curve and a Y curve on the same bone both
            // take effect.
            Vec3 p = bone.node->LocalPosition();
            switch (curve.channel) {
                case Channel::Rotation:
                    bone.node->SetLocalRotation(bone.restRotation + value);
                    break;
                case Channel::X:
                    p.x = bone.restX + value;
                    bone.node->SetLocalPosition(p);
                    break;
                case Channel::Y:
                    p.y = bone.restY + value;
                    bone.node->SetLocalPosition(p);
                    break;
            }
        }
    }
}

void SkeletonAnimation::Tick() {
    const float dt = DeltaTime();
    for (Track& track : tracks) {
        if (track.animation >= 0)
            track.time += dt;
    }
    Apply();
}

}  // namespace engine
