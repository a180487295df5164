/*
 * Builds the doll entirely from code: torso, neck, head, ears, limbs, hands and feet are added to
 * one MeshBuilder as overlapping pieces and come out as a single skinned mesh. The two base layers
 * use the same torso and limb generators, pushed slightly outward so that they lie over the skin.
 * GenerateDoll runs these steps and takes the hair from the ordinary garment generator. Many joins
 * are placed from Proportions() and the limb chains, but the neck, hems and neckline use fixed
 * heights that must be kept in step by hand.
 */
#include "art/doll_art.h"

#include <cmath>

#include "art/art_color.h"
#include "art/body_pieces.h"
#include "art/face_painter.h"
#include "art/garment_common.h"
#include "art/garment_generators.h"
#include "art/seat_tuck.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kShoulderTop = 1.432f;  // height of the shoulder's top where straps rest

// The UV rectangle is shrunk to one point, so a whole skin piece reads the same spot of the
// texture and its tone comes from the piece's colour. This lets skin share a texture with the
// painted face.
PieceLook SkinLook(const DollLook& doll) {
  PieceLook look;
  look.color = doll.skin;
  glm::vec2 w = PlainWhiteUv();
  look.uvRect = {w.x, w.y, w.x, w.y};
  return look;
}

// Sweeps the hand and then the thumb, both weighted by ArmWeights. The proportions describe side
// +1; multiplying x by side mirrors them for -1.
void AddHand(MeshBuilder& b, int side, const PieceLook& look) {
  const DollProportions& pr = Proportions();
  LimbChain arm = ArmChain(side);
  glm::vec3 wrist = pr.wrist * glm::vec3(float(side), 1, 1);
  glm::vec3 end = pr.handEnd * glm::vec3(float(side), 1, 1);
  glm::vec3 a = glm::normalize(end - wrist);
  glm::vec3 out, fwd;
  ChainFrame(arm, arm.JointParameter(2) + 0.05f, out, fwd);
  // Flips the direction on one hand only. The curl, the thumb's offsets and the sweep's up
  // direction are all measured against it.
  out *= float(side);
  float length = glm::distance(wrist, end);
  // Pairs of distance from the wrist and radius, for a hand 0.157 long. The first row lies behind
  // the wrist, so the uncapped start overlaps the forearm instead of leaving a gap.
  static const float kWidth[][2] = {{-0.012f, 0.0185f}, {0.0f, 0.0195f},   {0.03f, 0.025f},
                                    {0.06f, 0.028f},    {0.085f, 0.0275f}, {0.11f, 0.025f},
                                    {0.13f, 0.021f},    {0.147f, 0.015f},  {0.157f, 0.008f}};
  SweepParams sweep;
  for (const auto& k : kWidth) {
    // Distances stretch with the real hand length, radii do not. The curl begins past 0.06 and
    // grows with the square: at d = 0.157 it is 0.013 * 0.97^2, about 0.012.
    float d = k[0] * length / 0.157f;
    float curl = 0.013f * std::pow(std::max(0.0f, d - 0.06f) / 0.1f, 2.0f);
    sweep.path.push_back(wrist + a * d - out * curl);
    sweep.radius.push_back(k[1]);
    float ratio = d < 0.02f ? 0.62f : (d < 0.09f ? 0.46f : 0.42f);
    sweep.flatten.push_back(ratio);
  }
  sweep.up = out;
  sweep.cols = 10;
  sweep.capStart = false;
  sweep.capEnd = true;
  sweep.weights = [side](const glm::vec3& p) { return ArmWeights(side, p); };
  AddSweep(b, sweep, look);
  // Thumb along the forward edge of the palm.
  SweepParams thumb;
  glm::vec3 base = wrist + a * 0.028f + fwd * 0.013f - out * 0.003f;
  glm::vec3 dir = glm::normalize(a * 0.8f + fwd * 0.35f - out * 0.25f);
  for (int i = 0; i < 5; ++i) {
    float s = float(i) / 4.0f;
    thumb.path.push_back(base + dir * (0.045f * s) - out * (0.006f * s * s));
    thumb.radius.push_back(glm::mix(0.0085f, 0.0058f, s));
  }
  thumb.cols = 6;
  thumb.weights = [side](const glm::vec3& p) { return ArmWeights(side, p); };
  AddSweep(b, thumb, look);
}

Mesh BuildBody(const DollLook& doll, std::vector<std::string>& boneNames) {
  const DollProportions& pr = Proportions();
  MeshBuilder b;
  PieceLook skin = SkinLook(doll);

  TorsoPieceParams torso;
  torso.topY = [&](float) { return pr.neckBaseY; };
  torso.bottomY = [&](float) { return pr.crotchY; };
  torso.offset = [](float, float) { return 0.0f; };
  torso.garment = false;
  torso.capBottom = true;
  torso.rows = 34;
  torso.cols = 28;
  AddTorsoPiece(b, torso, skin);

  SweepParams neck;
  for (int i = 0; i < 8; ++i) {
    float s = float(i) / 7.0f;
    neck.path.push_back(glm::vec3(0, glm::mix(1.40f, 1.57f, s), glm::mix(-0.016f, -0.004f, s)));
    neck.radius.push_back(glm::mix(0.0325f, 0.0285f, s));
  }
  neck.capStart = neck.capEnd = false;
  neck.up = glm::vec3(0, 0, 1);
  neck.cols = 14;
  neck.weights = NeckWeights;
  AddSweep(b, neck, skin);

  HeadPieceParams head;
  head.lowerPolar = [](float) { return kPi; };
  head.rows = 28;
  head.cols = 44;
  head.faceUv = true;
  // White, unlike the other pieces: the head is mapped to the face picture, so its tone has to
  // come from PaintFaceTexture.
  PieceLook headLook;
  headLook.color = glm::vec4(1);
  AddHeadPiece(b, head, headLook);

  for (int side = -1; side <= 1; side += 2) {
    EllipsoidParams ear;
    ear.center = DollEarCenter(side);
    ear.radii = glm::vec3(0.0085f, 0.02f, 0.012f);
    // Turns the ear about the vertical axis by 0.25 radians, in opposite directions on the two
    // sides so that the pair stays symmetrical.
    float tilt = 0.25f * float(side);
    ear.axes = glm::mat3(glm::vec3(std::cos(tilt), 0, -std::sin(tilt)), glm::vec3(0, 1, 0),
                         glm::vec3(std::sin(tilt), 0, std::cos(tilt)));
    ear.rows = 6;
    ear.cols = 8;
    ear.weights = [](const glm::vec3&) { return RigidWeights(kHead); };
    AddEllipsoid(b, ear, skin);

    LimbPieceParams arm;
    arm.arm = true;
    arm.side = side;
    arm.d0 = -0.012f;
    // Runs slightly past the wrist joint, where the hand's sweep has already begun, so the two
    // pieces overlap.
    arm.d1 = ArmChain(side).JointParameter(2) + 0.004f;
    arm.capStart = true;
    arm.rows = 22;
    arm.cols = 12;
    AddLimbPiece(b, arm, skin);
    AddHand(b, side, skin);

    LimbPieceParams leg;
    leg.arm = false;
    leg.side = side;
    leg.d0 = -0.045f;
    leg.d1 = LegChain(side).JointParameter(2) + 0.006f;
    leg.capStart = true;
    leg.rows = 30;
    leg.cols = 14;
    // Adds two soft bumps to the plain leg radius: a calf centred at d = 0.56 on the back (cos t <
    // 0) and a knee at d = 0.42 on the front. At d = 0.56 and t = pi the calf adds its full 0.007
    // and the knee nothing; at d = 0.65 the calf is down to about 0.0026.
    leg.radius = [](float d, float t) {
      float back = std::max(0.0f, -std::cos(t));
      float calf = 0.007f * std::exp(-std::pow((d - 0.56f) / 0.09f, 2.0f)) * back;
      float knee = 0.003f * std::exp(-std::pow((d - 0.42f) / 0.03f, 2.0f)) * std::max(0.0f, std::cos(t));
      return LegRadius(d) + calf + knee;
    };
    AddLimbPiece(b, leg, skin);

    FootPieceParams foot;
    foot.side = side;
    foot.rows = 14;
    foot.cols = 14;
    AddFootPiece(b, foot, skin);
  }
  Mesh mesh = b.Build("Body", &boneNames, /*allBones=*/true);
  mesh.closed = true;  // every piece is capped or sunk into its neighbour
  // The size passed here must equal the two texture fields set below.
  PaintFaceTexture(doll, 512, mesh.textureRgba);
  mesh.textureWidth = 512;
  mesh.textureHeight = 512;
  return mesh;
}

GarmentArt BuildBikiniTop() {
  ItemLook look;
  look.primary = *ParseArtColor("#f7dfe8");
  look.secondary = *ParseArtColor("#ffffff");
  look.accent = *ParseArtColor("#ffffff");
  look.pattern = "solid";
  GarmentCanvas canvas(look, 128);
  const float top = 1.338f, bottom = 1.125f;
  TorsoPieceParams body;
  // The fourth power keeps the dip narrow: the edge is at 1.328 in the middle of the front (t = 0)
  // and at 1.338 from the sides round the back.
  body.topY = [=](float t) { return top - 0.010f * std::pow(std::max(0.0f, std::cos(t)), 4.0f); };
  body.bottomY = [=](float) { return bottom; };
  body.offset = [](float, float) { return 0.0035f; };
  body.rows = 14;
  body.cols = 32;
  // The band takes three of the canvas's four rows and the straps the last one, which both straps
  // share.
  glm::vec4 rect = canvas.Cell(0, 0, 1, 4, 1, 3);
  PieceExtent e = AddTorsoPiece(canvas.builder(), body, {glm::vec4(1), rect});
  canvas.Paint(rect, e, RegionFill::Pattern, 0.006f, 0.004f);
  // Straps over the shoulders.
  glm::vec4 strapRect = canvas.Cell(0, 3, 1, 4);
  for (int side = -1; side <= 1; side += 2) {
    SweepParams strap;
    strap.path = ShoulderStrapPath(0.072f * float(side), top - 0.01f, top - 0.03f, 0.0045f, 14);
    for (size_t i = 0; i < strap.path.size(); ++i) {
      strap.radius.push_back(0.0045f);
      strap.flatten.push_back(0.3f);
    }
    strap.up = glm::vec3(0, 0, 1);
    strap.cols = 8;
    strap.weights = TorsoWeights;
    PieceExtent se = AddSweep(canvas.builder(), strap, {glm::vec4(1), strapRect});
    canvas.Paint(strapRect, se, RegionFill::Accent);
  }
  return canvas.Finish("Bikini_Top");
}

GarmentArt BuildBikiniBottom() {
  ItemLook look;
  look.primary = *ParseArtColor("#f7dfe8");
  look.secondary = *ParseArtColor("#ffffff");
  look.accent = *ParseArtColor("#ffffff");
  GarmentCanvas canvas(look, 128);
  const DollProportions& pr = Proportions();
  const float offset = 0.005f;
  TorsoPieceParams pelvis;
  // The waistline is lower in front, 1.046 at t = 0, and higher behind, 1.058 at t = pi.
  pelvis.topY = [](float t) { return 1.052f - 0.006f * std::cos(t); };
  pelvis.bottomY = [&](float) { return pr.crotchY; };
  pelvis.offset = [=](float, float) { return offset; };
  pelvis.capBottom = true;
  pelvis.rows = 12;
  pelvis.cols = 32;
  glm::vec4 rect = canvas.Cell(0, 0, 1, 2);
  PieceExtent e = AddTorsoPiece(canvas.builder(), pelvis, {glm::vec4(1), rect});
  canvas.Paint(rect, e, RegionFill::Pattern, 0.008f, 0);
  for (int side = -1; side <= 1; side += 2) {
    LimbPieceParams leg;
    leg.arm = false;
    leg.side = side;
    leg.d0 = -0.045f;
    leg.d1 = 0.085f;
    leg.capStart = true;
    leg.offset = offset;
    leg.rows = 6;
    leg.cols = 16;
    glm::vec4 legRect = canvas.Cell(side < 0 ? 0 : 1, 1, 2, 2);
    // Remembering the vertex count first limits the tuck to the vertices of this leg, leaving the
    // pelvis and the other leg alone.
    size_t legFrom = canvas.builder().VertexCount();
    PieceExtent le = AddLimbPiece(canvas.builder(), leg, {glm::vec4(1), legRect});
    TuckUnderSeat(canvas.builder(), legFrom, canvas.builder().VertexCount(), pr.crotchY, offset);
    canvas.Paint(legRect, le, RegionFill::Pattern, 0, 0.006f);
  }
  return canvas.Finish("Bikini_Bottom");
}

}  // namespace

DollArt GenerateDoll(const DollLook& look) {
  DollArt art;
  art.skeleton = DollSkeleton();
  art.body = BuildBody(look, art.boneNames);
  art.bikiniTop = BuildBikiniTop();
  art.bikiniBottom = BuildBikiniBottom();
  CatalogueItem hair;
  hair.name = look.name + " Hair";
  hair.look.shape = "long_waves";
  hair.look.primary = look.hair;
  hair.look.secondary = Lighten(look.hair, 0.25f);
  hair.look.bangs = "side";
  art.defaultHair = GenerateGarment(WardrobeCategory::Hair, hair);
  // Replaces the name left by GenerateGarment. The cache looks up a copied doll mesh by name, so
  // this must differ from the names of the other pieces.
  art.defaultHair.mesh.name = "Defult_Hair";
  return art;
}
