/*
 * Turns formulas of time into keyframes for seven clips. Each clip function makes its own
 * ClipMaker, hands it lambdas that give a bone's angles or offset at time t, and takes the
 * finished clip out at the end. The maker calls the lambdas at once, so they may capture locals by
 * reference, and the clip holds plain keys. Looping clips use waves that come back to their
 * starting value at the clip's end; the others start and stop their motion with Ease. The clip
 * names are repeated by hand in the pose and dance lists, and FindClip compares them.
 */
#include "art/doll_clips.h"

#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr float kPi = 3.14159265358979f;

// Rotation from angles in degrees about x (forward bend is negative for limbs), y (turn) and z (her
// left side up is positive): the doll's bones have world-aligned rest axes, x to her left, z forward.
glm::quat Euler(const glm::vec3& degrees) {
  // The x angle is applied first, then y, then z. A positive x tips whatever points up towards the
  // front and whatever hangs down towards the back, so a negative x swings an arm or thigh forward
  // but leans the chest or head back, and a positive x bends a knee.
  return glm::quat(glm::radians(degrees));
}

// Smooth step from 0 to 1 with no speed at either end: 0.25 gives 0.156 and 0.5 gives 0.5. The
// clamp lets callers pass times outside the move: Ease((t - 1.6f) / 0.6f) stays 0 until 1.6 s and
// 1 after 2.2 s.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Builds one clip. Rotate and Move on the same bone fill the two key lists of one track, so the
// hips can both turn and shift. Call each at most once per bone: a second call would append keys
// that start again at time 0 after those already there.
class ClipMaker {
 public:
  ClipMaker(const char* name, float length, bool loop) {
    clip_.name = name;
    clip_.length = length;
    clip_.loop = loop;
  }
  // A bone's rotation sampled from f(t) (degrees) at `rate` keys per second over the clip.
  void Rotate(const char* bone, const std::function<glm::vec3(float)>& f, float rate = 15) {
    BoneTrack& track = Track(bone);
    // One key more than the intervals, so both ends of the clip get a key: 4 s at 15 a second
    // gives 61 keys, 1/15 s apart. The minimum of two keeps the division by keys - 1 valid for a
    // clip of no length.
    int keys = std::max(2, int(std::ceil(clip_.length * rate)) + 1);
    for (int i = 0; i < keys; ++i) {
      float t = clip_.length * float(i) / float(keys - 1);
      track.rotations.push_back({t, Euler(f(t))});
    }
  }
  // A bone's position offset sampled from f(t) (metres).
  void Move(const char* bone, const std::function<glm::vec3(float)>& f, float rate = 15) {
    BoneTrack& track = Track(bone);
    int keys = std::max(2, int(std::ceil(clip_.length * rate)) + 1);
    for (int i = 0; i < keys; ++i) {
      float t = clip_.length * float(i) / float(keys - 1);
      track.positions.push_back({t, f(t)});
    }
  }
  // Both arms as mirror images: f gives her left side; the right side mirrors y and z.
  void RotateMirrored(const char* left, const char* right, const std::function<glm::vec3(float)>& f,
                      float phase = 0) {
    Rotate(left, f);
    // Mirroring left and right keeps a rotation about x and reverses those about y and z: (-8, 0,
    // 4) on the left becomes (-8, 0, -4) on the right. Adding the length before fmod keeps the
    // time from going negative for a phase down to minus one clip. With no phase, the last key
    // wraps round to f(0).
    Rotate(right, [f, phase, this](float t) {
      float tt = std::fmod(t + phase + clip_.length, clip_.length);
      glm::vec3 e = f(tt);
      return glm::vec3(e.x, -e.y, -e.z);
    });
  }
  // Moves the clip out and leaves the maker without it, so this has to be the last call.
  AnimationClip Take() { return std::move(clip_); }

 private:
  BoneTrack& Track(const char* bone) {
    for (auto& t : clip_.tracks) {
      if (t.bone == bone) return t;
    }
    clip_.tracks.push_back(BoneTrack{bone, {}, {}});
    return clip_.tracks.back();
  }
  AnimationClip clip_;
};

// Where the arms rest while idle: a little closer to the body than the rest pose.
const glm::vec3 kArmIdle(0, 0, -6);
const glm::vec3 kForearmIdle(-8, 0, 4);

AnimationClip Idle() {
  const float L = 4;
  ClipMaker m("Idle_Pose", L, true);
  // `cycles` is counted over the whole clip and has to be a whole number, or the pose would jump
  // where the loop restarts. `phase` is a fraction of a cycle: 0.25 starts the wave at its peak,
  // so the hips begin rolled by the full 1.2 degrees.
  auto wave = [L](float t, float cycles, float phase) {
    return std::sin(2 * kPi * (t / L * cycles + phase));
  };
  m.Rotate("Hips", [&](float t) { return glm::vec3(0, 2.5f * wave(t, 1, 0), 1.2f * wave(t, 1, 0.25f)); });
  m.Move("Hips", [&](float t) { return glm::vec3(0.006f * wave(t, 1, 0.25f), 0.002f * wave(t, 2, 0), 0); });
  m.Rotate("Spine", [&](float t) { return glm::vec3(1.0f * wave(t, 2, 0), 0, -1.0f * wave(t, 1, 0.25f)); });
  m.Rotate("Chest", [&](float t) { return glm::vec3(-1.6f * wave(t, 2, 0.1f), -1.5f * wave(t, 1, 0), 0); });
  m.Rotate("Neck", [&](float t) { return glm::vec3(1.0f * wave(t, 2, 0.3f), 0, 0); });
  m.Rotate("Head", [&](float t) {
    return glm::vec3(-2.0f + 1.5f * wave(t, 1, 0.5f), 3.0f * wave(t, 1, 0.1f), 3.0f * wave(t, 1, 0.6f));
  });
  m.RotateMirrored("LeftUpperArm", "RightUpperArm", [&](float t) {
    return kArmIdle + glm::vec3(1.5f * wave(t, 2, 0), 0, 1.5f * wave(t, 2, 0.2f));
  });
  m.RotateMirrored("LeftLowerArm", "RightLowerArm",
                   [&](float t) { return kForearmIdle + glm::vec3(2 * wave(t, 2, 0.3f), 0, 0); });
  m.RotateMirrored("LeftUpperLeg", "RightUpperLeg",
                   [&](float t) { return glm::vec3(0, 0, -1.2f * wave(t, 1, 0.25f)); });
  return m.Take();
}

AnimationClip HandOnHip() {
  const float L = 3;
  ClipMaker m("Pose_HandOnHip", L, true);
  auto breathe = [L](float t) { return std::sin(2 * kPi * t / L); };
  m.Rotate("Hips", [&](float t) { return glm::vec3(0, -8, -4 + 0.8f * breathe(t)); });
  // x points to her left, so this shifts the hips 2 cm to her right, over the leg that carries the
  // weight, and lowers them 4 mm.
  m.Move("Hips", [&](float) { return glm::vec3(-0.02f, -0.004f, 0); });
  m.Rotate("Spine", [&](float t) { return glm::vec3(0, 4, 3 + 0.5f * breathe(t)); });
  m.Rotate("Chest", [&](float t) { return glm::vec3(-1.2f * breathe(t), 4, 2); });
  m.Rotate("Head", [&](float t) { return glm::vec3(-4, 10, -7 + breathe(t)); });
  // Her left hand on her hip, elbow out.
  m.Rotate("LeftUpperArm", [&](float t) { return glm::vec3(12, -10, 42 + breathe(t)); });
  m.Rotate("LeftLowerArm", [&](float) { return glm::vec3(-20, 0, -112); });
  m.Rotate("LeftHand", [&](float) { return glm::vec3(0, 0, -25); });
  // The other arm relaxed, a little forward.
  m.Rotate("RightUpperArm", [&](float t) { return glm::vec3(-10, 0, 4 - breathe(t)); });
  m.Rotate("RightLowerArm", [&](float) { return glm::vec3(-22, 0, -6); });
  // Weight on the right leg, the left knee soft.
  m.Rotate("LeftUpperLeg", [&](float) { return glm::vec3(-8, 0, 2); });
  m.Rotate("LeftLowerLeg", [&](float) { return glm::vec3(14, 0, 0); });
  // Thigh -8, shin 14 and foot -6 add up to 0, so the bent leg leaves the foot at its resting
  // pitch. Change the three together.
  m.Rotate("LeftFoot", [&](float) { return glm::vec3(-6, 0, 0); });
  m.Rotate("RightUpperLeg", [&](float) { return glm::vec3(0, 0, 4); });
  return m.Take();
}

AnimationClip Wave() {
  const float L = 3;
  ClipMaker m("Pose_Wave", L, true);
  auto w = [L](float t, float cycles) { return std::sin(2 * kPi * t / L * cycles); };
  m.Rotate("Hips", [&](float t) { return glm::vec3(0, 6, 1.5f * w(t, 1)); });
  m.Rotate("Chest", [&](float t) { return glm::vec3(-2, 4, -2 + w(t, 3)); });
  m.Rotate("Head", [&](float t) { return glm::vec3(-3, -6, 8 + 2 * w(t, 1.5f)); });
  // Her right arm out and the forearm up, the hand waving at the height of her head (inside the view).
  m.Rotate("RightUpperArm", [&](float t) { return glm::vec3(-20, 0, -92 + 3 * w(t, 3)); });
  // On the right side a negative z raises the arm. Upper arm, forearm and hand swing on the same
  // wave, three times in the 3 s clip, so their swings add up to 3 + 18 + 10 = 31 degrees each way
  // at the hand.
  m.Rotate("RightLowerArm", [&](float t) { return glm::vec3(-10, 0, -62 + 18 * w(t, 3)); });
  m.Rotate("RightHand", [&](float t) { return glm::vec3(0, 0, 10 * w(t, 3)); });
  m.Rotate("LeftUpperArm", [&](float) { return glm::vec3(-6, 0, -4); });
  m.Rotate("LeftLowerArm", [&](float) { return glm::vec3(-18, 0, 8); });
  m.Rotate("RightUpperLeg", [&](float) { return glm::vec3(-5, 0, -3); });
  m.Rotate("RightLowerLeg", [&](float) { return glm::vec3(9, 0, 0); });
  return m.Take();
}

// The turn peaks at about 340 degrees a second, hence 24 keys a second: about 14 degrees between
// keys at the fastest. A quaternion can't tell a full turn from none, so the keys in between are
// what make her spin. The last ease ends at 2.2 s and she holds the finishing pose for the
// remaining 0.8 s.
AnimationClip Twirl() {
  const float L = 3;
  ClipMaker m("Pose_Twirl", L, false);
  // A full turn in the first 1.6 s, then a finishing pose with one arm raised.
  m.Rotate(
      "Hips", [&](float t) { return glm::vec3(0, 360.0f * Ease(t / 1.6f), 0); }, 24);
  // Rises 1.2 cm by 0.8 s and is back down at 1.6 s. Without the min the sine would go on below
  // zero and sink her.
  m.Move("Hips", [&](float t) { return glm::vec3(0, 0.012f * std::sin(kPi * std::min(t / 1.6f, 1.0f)), 0); });
  m.Rotate("Chest", [&](float t) { return glm::vec3(-3 * Ease(t / 1.6f), 0, 5 * Ease((t - 1.6f) / 0.6f)); });
  m.Rotate("Head",
           [&](float t) { return glm::vec3(-6 * Ease((t - 1.6f) / 0.6f), 0, 10 * Ease((t - 1.6f) / 0.6f)); });
  m.Rotate("LeftUpperArm", [&](float t) {
    float out = Ease(t / 0.5f) * (1 - Ease((t - 1.5f) / 0.6f));
    return glm::vec3(0, 0, 65 * out);
  });
  m.Rotate("RightUpperArm", [&](float t) {
    float out = Ease(t / 0.5f) * (1 - Ease((t - 1.5f) / 0.6f));
    // The raise starts at 1.5 s, just as `out` begins to fall, so the arm goes from -65 degrees to
    // -140 at 2.2 s without dropping to her side in between.
    float up = Ease((t - 1.5f) / 0.7f);
    return glm::vec3(-10 * up, 0, -65 * out - 140 * up);
  });
  m.Rotate("RightLowerArm", [&](float t) { return glm::vec3(0, 0, -30 * Ease((t - 1.6f) / 0.6f)); });
  m.Rotate("LeftLowerArm", [&](float t) { return glm::vec3(-25 * Ease((t - 1.6f) / 0.6f), 0, 10); });
  m.Rotate("LeftUpperLeg", [&](float t) { return glm::vec3(-10 * Ease((t - 1.6f) / 0.6f), 0, 0); });
  m.Rotate("LeftLowerLeg", [&](float t) { return glm::vec3(22 * Ease((t - 1.6f) / 0.6f), 0, 0); });
  return m.Take();
}

AnimationClip Sway() {
  const float L = 6;
  ClipMaker m("Dance_Sway", L, false);
  // 0.75 sways a second make 4.5 over the clip, so it is the envelope that brings the hips back to
  // rest at the end.
  auto beat = [](float t, float phase) { return std::sin(2 * kPi * (t * 0.75f + phase)); };
  // Fade in and out so the dance starts and ends in the idle stance.
  auto env = [L](float t) { return Ease(t / 0.6f) * (1 - Ease((t - (L - 0.6f)) / 0.6f)); };
  m.Rotate("Hips", [&](float t) { return glm::vec3(0, 8 * beat(t, 0) * env(t), 7 * beat(t, 0) * env(t)); });
  m.Move("Hips", [&](float t) {
    return glm::vec3(0.03f * beat(t, 0) * env(t), -0.01f * std::fabs(beat(t, 0)) * env(t), 0);
  });
  // Spine and chest lean against the hips: at full sway 7 - 5 - 4 = -2 degrees, which keeps the
  // upper body nearly upright.
  m.Rotate("Spine", [&](float t) { return glm::vec3(0, 0, -5 * beat(t, 0) * env(t)); });
  m.Rotate("Chest",
           [&](float t) { return glm::vec3(0, -6 * beat(t, 0.1f) * env(t), -4 * beat(t, 0) * env(t)); });
  m.Rotate("Head", [&](float t) { return glm::vec3(0, 0, 6 * beat(t, 0.2f) * env(t)); });
  m.RotateMirrored(
      "LeftUpperArm", "RightUpperArm",
      [&](float t) { return glm::vec3(-20 * env(t), 0, (45 + 35 * beat(t, 0.25f)) * env(t)); }, 0.66f);
  m.RotateMirrored(
      "LeftLowerArm", "RightLowerArm",
      [&](float t) { return glm::vec3(-30 * env(t), 0, (-40 + 25 * beat(t, 0.4f)) * env(t)); }, 0.66f);
  m.RotateMirrored("LeftUpperLeg", "RightUpperLeg", [&](float t) {
    // The max keeps the knees from bending the wrong way; they bend during the half of each sway
    // when beat(t, 0) is negative.
    return glm::vec3(-8 * std::max(0.0f, beat(t, 0.5f)) * env(t), 0, -7 * beat(t, 0) * env(t));
  });
  m.RotateMirrored("LeftLowerLeg", "RightLowerLeg",
                   [&](float t) { return glm::vec3(16 * std::max(0.0f, beat(t, 0.5f)) * env(t), 0, 0); });
  return m.Take();
}

AnimationClip Groove() {
  const float L = 6;
  ClipMaker m("Dance_Groove", L, false);
  auto env = [L](float t) { return Ease(t / 0.5f) * (1 - Ease((t - (L - 0.5f)) / 0.5f)); };
  auto bounce = [](float t) { return 0.5f - 0.5f * std::cos(2 * kPi * t * 2.0f); };  // two bounces a second
  auto swing = [](float t) { return std::sin(2 * kPi * t * 1.0f); };
  m.Move("Hips", [&](float t) { return glm::vec3(0, -0.035f * bounce(t) * env(t), 0); });
  m.Rotate("Hips", [&](float t) { return glm::vec3(0, 12 * swing(t) * env(t), 0); });
  m.Rotate("Chest", [&](float t) { return glm::vec3(-5 * bounce(t) * env(t), -10 * swing(t) * env(t), 0); });
  m.Rotate("Head", [&](float t) { return glm::vec3(8 * bounce(t) * env(t), 0, 4 * swing(t) * env(t)); });
  // Knees bend on every bounce, feet stay flat.
  m.RotateMirrored("LeftUpperLeg", "RightUpperLeg",
                   [&](float t) { return glm::vec3(-22 * bounce(t) * env(t), 0, 0); });
  m.RotateMirrored("LeftLowerLeg", "RightLowerLeg",
                   [&](float t) { return glm::vec3(42 * bounce(t) * env(t), 0, 0); });
  // Thigh -22, shin 42 and foot -20 cancel out at every depth of the bounce, because all three
  // scale with the same factor.
  m.RotateMirrored("LeftFoot", "RightFoot",
                   [&](float t) { return glm::vec3(-20 * bounce(t) * env(t), 0, 0); });
  // Arms pump in turn, elbows bent.
  m.Rotate("LeftUpperArm",
           [&](float t) { return glm::vec3((-35 - 30 * swing(t)) * env(t), 0, 25 * env(t)); });
  // Written out for each arm because mirroring keeps the sign of x and would pump both together.
  // At swing 1 the left arm is at -65 degrees and the right at -5.
  m.Rotate("RightUpperArm",
           [&](float t) { return glm::vec3((-35 + 30 * swing(t)) * env(t), 0, -25 * env(t)); });
  m.RotateMirrored("LeftLowerArm", "RightLowerArm", [&](float t) { return glm::vec3(-80 * env(t), 0, 0); });
  return m.Take();
}

AnimationClip Spin() {
  const float L = 5;
  ClipMaker m("Dance_Spin", L, false);
  // Arms, leg and rise come in over 0.6 s and go out from 4.2 s to 4.8 s. The turn runs from 0.4 s
  // to 4 s, so she has stopped turning before the arms come down.
  auto env = [L](float t) { return Ease(t / 0.6f) * (1 - Ease((t - (L - 0.8f)) / 0.6f)); };
  // Two full turns, arms out like a ballerina, a rise onto the toes.
  m.Rotate(
      "Hips", [&](float t) { return glm::vec3(0, 720.0f * Ease((t - 0.4f) / 3.6f), 0); }, 30);
  m.Move("Hips", [&](float t) { return glm::vec3(0, 0.02f * env(t), 0); });
  m.Rotate("Chest", [&](float t) { return glm::vec3(-4 * env(t), 0, 0); });
  m.Rotate("Head", [&](float t) { return glm::vec3(-8 * env(t), 0, 0); });
  m.RotateMirrored("LeftUpperArm", "RightUpperArm",
                   [&](float t) { return glm::vec3(-15 * env(t), 0, 80 * env(t)); });
  m.RotateMirrored("LeftLowerArm", "RightLowerArm",
                   [&](float t) { return glm::vec3(-25 * env(t), 0, 20 * env(t)); });
  m.Rotate("LeftUpperLeg", [&](float t) { return glm::vec3(-25 * env(t), 0, 0); });
  m.Rotate("LeftLowerLeg", [&](float t) { return glm::vec3(50 * env(t), 0, 0); });
  m.Rotate("LeftFoot", [&](float t) { return glm::vec3(20 * env(t), 0, 0); });
  return m.Take();
}

}  // namespace

std::vector<AnimationClip> GenerateDollClips() {
  return {Idle(), HandOnHip(), Wave(), Twirl(), Sway(), Groove(), Spin()};
}

// These must match the names given to ClipMaker in HandOnHip, Wave and Twirl; a clip renamed in
// one place alone is no longer found by FindClip.
std::vector<std::string> DollPoseNames() {
  return {"Pose_HandOnHip", "Pose_Wave", "Pose_Twirl"};
}

std::vector<std::string> DollDanceNames() {
  return {"Dance_Sway", "Dance_Groove", "Dance_Spin"};
}

// Exact match, first one wins. The pointer points into `clips`, so it is good only while that
// vector lives unchanged; don't pass a temporary.
const AnimationClip* FindClip(const std::vector<AnimationClip>& clips, const std::string& name) {
  for (const auto& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}
