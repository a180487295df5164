// The doll's clips and the posing helper: names and lengths the scene expects, tracks on real bones,
// seamless loops, and the feet taking the shoe's orientation.
#include <gtest/gtest.h>

#include "art/art_pose.h"
#include "art/art_skeleton.h"
#include "art/doll_clips.h"

namespace {

// Largest distance between matching columns of two poses, bone by bone. The first three columns
// catch turning and the fourth catches movement, so one number covers both. `b` must hold at least
// as many matrices as `a`.
float MaxDifference(const std::vector<glm::mat4>& a, const std::vector<glm::mat4>& b) {
  float worst = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < 4; ++c) worst = std::max(worst, glm::length(a[i][c] - b[i][c]));
  }
  return worst;
}

TEST(DollClips, IdlePosesAndDancesHaveTheirNamesAndLengths) {
  std::vector<AnimationClip> clips = GenerateDollClips();
  const AnimationClip* idle = FindClip(clips, "Idle_Pose");
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->loop);
  ASSERT_GE(DollPoseNames().size(), 3u);
  ASSERT_GE(DollDanceNames().size(), 3u);
  for (const std::string& name : DollPoseNames()) {
    const AnimationClip* c = FindClip(clips, name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_GE(c->length, 2.0f) << name;
    EXPECT_LE(c->length, 4.0f) << name;
  }
  for (const std::string& name : DollDanceNames()) {
    const AnimationClip* c = FindClip(clips, name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_GE(c->length, 4.0f) << name;
    EXPECT_LE(c->length, 8.0f) << name;
  }
  // A name that no clip has must give null, not some fallback clip.
  EXPECT_EQ(FindClip(clips, "Dance_Limbo"), nullptr);
}

// Find answers with a negative index for an unknown bone, which would leave a track moving
// nothing. Key times must rise strictly, so two keys at the same time fail as well as keys out of
// order.
TEST(DollClips, TracksUseSkeletonBonesWithSortedKeys) {
  const ArtSkeleton& s = DollSkeleton();
  for (const AnimationClip& clip : GenerateDollClips()) {
    ASSERT_FALSE(clip.tracks.empty()) << clip.name;
    for (const BoneTrack& track : clip.tracks) {
      EXPECT_GE(s.Find(track.bone), 0) << clip.name << " animates unknown bone " << track.bone;
      for (size_t k = 1; k < track.rotations.size(); ++k) {
        EXPECT_LT(track.rotations[k - 1].time, track.rotations[k].time) << clip.name << " " << track.bone;
      }
      for (size_t k = 1; k < track.positions.size(); ++k) {
        EXPECT_LT(track.positions[k - 1].time, track.positions[k].time) << clip.name << " " << track.bone;
      }
      if (!track.rotations.empty()) {
        EXPECT_LE(track.rotations.back().time, clip.length + 1e-4f);
      }
    }
  }
}

// Compares whole posed skeletons rather than keys, so a fault in any bone shows. The middle sample
// sits at 0.4 of the length because an even swing out and back passes its starting pose again at
// one half.
TEST(DollClips, LoopingClipsEndWhereTheyStartAndMoveInBetween) {
  const ArtSkeleton& s = DollSkeleton();
  for (const AnimationClip& clip : GenerateDollClips()) {
    std::vector<glm::mat4> start = PoseWorld(s, SampleClip(s, clip, 0));
    std::vector<glm::mat4> middle = PoseWorld(s, SampleClip(s, clip, clip.length * 0.4f));
    EXPECT_GT(MaxDifference(start, middle), 0.002f) << clip.name << " should move";
    if (clip.loop) {
      // Sampled just short of the end, so that the time cannot count as the start of the next
      // round and hide a jump.
      std::vector<glm::mat4> end = PoseWorld(s, SampleClip(s, clip, clip.length - 1e-4f));
      EXPECT_LT(MaxDifference(start, end), 0.002f) << clip.name << " jumps at the loop";
    }
  }
}

// With the hips turned 0.5 radians about the vertical, each foot must end up at that turn followed
// by the tilt, which shows that the tilt is taken relative to the turned body and not to the
// world.
TEST(ArtPose, FootTiltSetsBothFeetAndCarriesTheToes) {
  const ArtSkeleton& s = DollSkeleton();
  ArtPose pose = RestPose(s);
  pose.rotation[size_t(s.Find("Hips"))] = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  std::vector<glm::mat4> world = PoseWorld(s, pose);
  glm::quat tilt = glm::angleAxis(0.4f, glm::vec3(1, 0, 0));
  // Copied first because ApplyFootTilt changes `world` in place.
  std::vector<glm::mat4> before = world;
  ApplyFootTilt(s, pose, {tilt, tilt}, world);
  for (const char* foot : {"LeftFoot", "RightFoot"}) {
    int f = s.Find(foot);
    glm::quat want = glm::angleAxis(0.5f, glm::vec3(0, 1, 0)) * tilt;
    glm::quat got = glm::quat_cast(glm::mat3(world[size_t(f)]));
    // A quaternion and its negative describe the same rotation, hence the absolute value. A result
    // above 0.9999 means the two agree to within about 1.6 degrees.
    EXPECT_GT(std::fabs(glm::dot(want, got)), 0.9999f) << foot;
    // The foot stays where the animation put it.
    EXPECT_LT(glm::distance(glm::vec3(world[size_t(f)][3]), glm::vec3(before[size_t(f)][3])), 1e-6f);
  }
  int toes = s.Find("LeftToes");
  EXPECT_GT(glm::distance(glm::vec3(world[size_t(toes)][3]), glm::vec3(before[size_t(toes)][3])), 0.01f);
  int hand = s.Find("LeftHand");
  // Exact equality is intended: bones outside the feet must not be touched or recomputed.
  EXPECT_EQ(world[size_t(hand)], before[size_t(hand)]);
}

// The names are deliberately not in skeleton order, and each bind matrix has its own scale, so a
// palette entry paired with the wrong bone or the wrong bind pose would not match.
TEST(ArtPose, PaletteFollowsTheNamedBonesWhateverTheirOrder) {
  const ArtSkeleton& s = DollSkeleton();
  std::vector<AnimationClip> clips = GenerateDollClips();
  std::vector<glm::mat4> world = PoseWorld(s, SampleClip(s, *FindClip(clips, "Pose_Wave"), 1.0f));
  std::vector<std::string> names = {"Head", "Hips", "RightHand"};
  std::vector<glm::mat4> bind = {glm::mat4(2), glm::mat4(3), glm::mat4(4)};
  std::vector<glm::mat4> palette;
  BuildPalette(s, world, names, bind, palette);
  ASSERT_EQ(palette.size(), 3u);
  EXPECT_EQ(palette[0], world[size_t(s.Find("Head"))] * bind[0]);
  EXPECT_EQ(palette[2], world[size_t(s.Find("RightHand"))] * bind[2]);
  // An unknown name keeps its bind pose.
  BuildPalette(s, world, {"Tail"}, {glm::mat4(5)}, palette);
  // The palette still held three matrices from the call before, so this also shows that entry 0
  // was written anew.
  EXPECT_EQ(palette[0], glm::mat4(5));
}

}  // namespace
