// Accessories as rigid meshes on one bone: earrings (a pair on the head), necklaces (on the chest, a
// choker on the neck) and bags (held in a hand, worn on the forearm, on the back or across the body).
// Positions are in the bone's local space at rest.
#include <algorithm>
#include <cmath>

#include "art/accessory_shapes.h"
#include "art/art_color.h"
#include "art/art_skeleton.h"
#include "art/garment_generators.h"
#include "art/garment_parts.h"

namespace {

constexpr float kPi = 3.14159265358979f;

WeightFn Rigid(int bone) {
  return [bone](const glm::vec3&) { return RigidWeights(bone); };
}

// Finishes an accessory: moves the model-space geometry into the bone's local space.
AccessoryArt FinishAccessory(GarmentCanvas& canvas, const std::string& name, int bone) {
  AccessoryArt art;
  glm::vec3 joint = DollJoint(bone);
  canvas.builder().Transform([&](ArtVertex& v) { v.position -= joint; });
  art.mesh = canvas.FinishRigid(name);
  art.boneName = DollSkeleton().bones[size_t(bone)].name;
  return art;
}

void Bead(MeshBuilder& b, const glm::vec3& at, float r, const PieceLook& look) {
  EllipsoidParams e;
  e.center = at;
  e.radii = glm::vec3(r);
  e.rows = 6;
  e.cols = 8;
  e.weights = Rigid(kHead);
  AddEllipsoid(b, e, look);
}

// A necklace's path around the neck base: high at the back, dipping to `frontY` at the front.
std::vector<glm::vec3> NecklacePath(float frontY, float offset, int count) {
  std::vector<glm::vec3> out;
  for (int i = 0; i <= count; ++i) {
    float t = -kPi + 2 * kPi * float(i) / float(count);
    float front = (1 + std::cos(t)) * 0.5f;
    float y = glm::mix(1.458f, frontY, std::pow(front, 3.0f));
    out.push_back(TorsoPoint(y, t, offset, true));
  }
  return out;
}

glm::vec3 PathPoint(const std::vector<glm::vec3>& path, float s) {
  float f = std::clamp(s, 0.0f, 1.0f) * float(path.size() - 1);
  size_t i = std::min(size_t(f), path.size() - 2);
  return glm::mix(path[i], path[i + 1], f - float(i));
}

}  // namespace

AccessoryArt GenerateEarrings(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& style = look.shape;
  GarmentCanvas canvas(look, 64);
  glm::vec4 gemRect = canvas.Cell(0, 0, 2, 2), metalRect = canvas.Cell(1, 0, 2, 2),
            lightRect = canvas.Cell(0, 1, 2, 2);
  canvas.Paint(gemRect, PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Primary);
  canvas.Paint(metalRect, PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Accent);
  canvas.PaintCustom(lightRect, PieceExtent{0.05f, 0.05f, 0.05f},
                     [&look](float, float, float, float) { return Lighten(look.primary, 0.45f); });
  PieceLook gem{glm::vec4(1), gemRect}, metal{glm::vec4(1), metalRect}, light{glm::vec4(1), lightRect};
  MeshBuilder& b = canvas.builder();
  WeightFn head = Rigid(kHead);
  for (int side = -1; side <= 1; side += 2) {
    float sx = float(side);
    glm::vec3 lobe = DollEarCenter(side) + glm::vec3(0.006f * sx, -0.021f, 0.004f);
    glm::vec3 out(sx, 0, 0);
    const size_t firstVertex = b.VertexCount();
    if (style == "stud") {
      Bead(b, lobe + out * 0.002f, 0.0052f, gem);
      Bead(b, lobe + out * 0.0025f + glm::vec3(0.0f, 0.0018f, 0.0018f), 0.0018f, light);
    } else if (style == "hoop") {
      std::vector<glm::vec3> ring;
      for (int i = 0; i < 28; ++i) {
        float a = float(i) / 28.0f * 2 * kPi;
        ring.push_back(lobe + out * 0.004f +
                       glm::vec3(0, -0.017f + 0.017f * std::cos(a), 0.017f * std::sin(a)));
      }
      AddOutlineTube(b, ring, true, 0.0018f, metal, head);
    } else if (style == "pearl") {
      Bead(b, lobe + out * 0.003f + glm::vec3(0, -0.006f, 0), 0.0068f, gem);
      Bead(b, lobe + out * 0.003f, 0.0022f, metal);
    } else {
      // Dangling styles: a short hook, then the charm.
      std::vector<glm::vec3> hook = {lobe + out * 0.002f,
                                     lobe + out * 0.003f + glm::vec3(0, -0.008f, 0.001f)};
      AddOutlineTube(b, hook, false, 0.0009f, metal, head);
      glm::vec3 hang = lobe + out * 0.003f + glm::vec3(0, -0.008f, 0.001f);
      glm::vec3 facing = glm::normalize(glm::vec3(0.5f * sx, 0, 1));
      glm::vec3 px = glm::normalize(glm::cross(glm::vec3(0, 1, 0), facing));
      if (style == "drop") {
        EllipsoidParams e;
        e.center = hang + glm::vec3(0, -0.011f, 0);
        e.radii = glm::vec3(0.0048f, 0.0095f, 0.0048f);
        e.weights = head;
        AddEllipsoid(b, e, gem);
        Bead(b, hang, 0.0018f, metal);
      } else if (style == "star") {
        AddPlate(b, StarOutline(0.0095f, 0.45f, 40), hang + glm::vec3(0, -0.011f, 0), px, glm::vec3(0, 1, 0),
                 0.002f, gem, head);
      } else if (style == "heart") {
        AddPlate(b, HeartOutline(0.018f, 40), hang + glm::vec3(0, -0.01f, 0), px, glm::vec3(0, 1, 0), 0.0025f,
                 gem, head);
      } else if (style == "tassel") {
        Bead(b, hang + glm::vec3(0, -0.002f, 0), 0.0028f, metal);
        for (int k = 0; k < 7; ++k) {
          float a = float(k) / 7.0f * 2 * kPi;
          glm::vec3 top = hang + glm::vec3(0.0018f * std::cos(a), -0.004f, 0.0018f * std::sin(a));
          glm::vec3 bottom = top + glm::vec3(0.0012f * std::cos(a), -0.03f, 0.0012f * std::sin(a));
          AddOutlineTube(b, {top, glm::mix(top, bottom, 0.5f), bottom}, false, 0.0011f, gem, head);
        }
      } else if (style == "chandelier") {
        Bead(b, hang, 0.0022f, metal);
        for (int tier = 0; tier < 3; ++tier) {
          int count = 2 + tier;
          float y = -0.007f - 0.008f * float(tier);
          float spread = 0.004f + 0.004f * float(tier);
          for (int k = 0; k < count; ++k) {
            float s = count > 1 ? float(k) / float(count - 1) * 2 - 1 : 0.0f;
            glm::vec3 at = hang + px * (s * spread) + glm::vec3(0, y - 0.002f * std::fabs(s), 0);
            Bead(b, at, 0.0024f - 0.0003f * float(tier), tier == 1 ? metal : gem);
            AddOutlineTube(b, {hang, at}, false, 0.0005f, metal, head);
          }
        }
      }
    }
    // At the size of a real ear the pieces vanish on a phone screen and behind long hair: each earring is
    // drawn half as large again about its lobe and hangs a little out from the head and forward, in front
    // of the hair that falls past the ears.
    const glm::vec3 shift = out * 0.016f + glm::vec3(0, -0.004f, 0.012f);
    b.TransformRange(firstVertex, b.VertexCount(),
                     [&](ArtVertex& v) { v.position = lobe + (v.position - lobe) * 1.5f + shift; });
  }
  return FinishAccessory(canvas, item.name, kHead);
}

AccessoryArt GenerateNecklace(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& style = look.shape;
  GarmentCanvas canvas(look, 64);
  glm::vec4 gemRect = canvas.Cell(0, 0, 2, 2), metalRect = canvas.Cell(1, 0, 2, 2),
            secondRect = canvas.Cell(0, 1, 2, 2);
  canvas.Paint(gemRect, PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Primary);
  canvas.Paint(metalRect, PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Accent);
  canvas.Paint(secondRect, PieceExtent{0.05f, 0.05f, 0.05f}, RegionFill::Secondary);
  PieceLook gem{glm::vec4(1), gemRect}, metal{glm::vec4(1), metalRect}, second{glm::vec4(1), secondRect};
  MeshBuilder& b = canvas.builder();
  const DollProportions& pr = Proportions();
  if (style == "choker") {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 32; ++i) {
      float a = float(i) / 32.0f * 2 * kPi;
      ring.push_back(glm::vec3(0.0335f * std::sin(a), 1.478f, pr.neck.z + 0.0335f * std::cos(a) + 0.004f));
    }
    SweepParams band;
    band.path = ring;
    band.path.push_back(ring.front());
    band.radius.assign(band.path.size(), 0.0065f);
    band.flatten.assign(band.path.size(), 0.3f);
    band.up = glm::vec3(0, 0, 1);
    band.capStart = band.capEnd = false;
    band.cols = 8;
    band.weights = Rigid(kNeck);
    AddSweep(b, band, gem);
    Bead(b, ring[0] + glm::vec3(0, -0.009f, 0.004f), 0.0045f, metal);
    return FinishAccessory(canvas, item.name, kNeck);
  }
  WeightFn chest = Rigid(kChest);
  float frontY = style == "pendant" || style == "locket" || style == "heart"
                     ? 1.335f
                     : (style == "statement" ? 1.392f : 1.37f);
  std::vector<glm::vec3> path = NecklacePath(frontY, 0.013f, 64);
  glm::vec3 front = path[path.size() / 2];
  if (style == "pearls" || style == "beads") {
    int count = style == "pearls" ? 44 : 34;
    for (int i = 0; i < count; ++i) {
      float s = float(i) / float(count);
      glm::vec3 at = PathPoint(path, s);
      const PieceLook& l = style == "pearls" ? gem : (i % 3 == 0 ? gem : (i % 3 == 1 ? second : metal));
      float r = style == "pearls" ? 0.0052f : 0.006f;
      EllipsoidParams e;
      e.center = at;
      e.radii = glm::vec3(r);
      e.rows = 6;
      e.cols = 8;
      e.weights = chest;
      AddEllipsoid(b, e, l);
    }
  } else if (style == "chain") {
    int count = 54;
    for (int i = 0; i < count; ++i) {
      glm::vec3 a = PathPoint(path, float(i) / float(count)),
                c = PathPoint(path, float(i + 1) / float(count));
      glm::vec3 d = glm::normalize(c - a);
      glm::vec3 n = glm::normalize(glm::vec3(a.x, 0, a.z + 0.01f));
      glm::vec3 side = glm::normalize(glm::cross(d, n));
      EllipsoidParams link;
      link.center = (a + c) * 0.5f;
      link.radii = glm::vec3(0.0055f, 0.0028f, 0.0016f);
      link.axes = i % 2 == 0 ? glm::mat3(d, side, n) : glm::mat3(d, n, side);
      link.rows = 6;
      link.cols = 8;
      link.weights = chest;
      AddEllipsoid(b, link, metal);
    }
  } else {
    AddOutlineTube(b, path, false, 0.0011f, metal, chest);
    glm::vec3 hang = front + glm::vec3(0, -0.004f, 0.002f);
    glm::vec3 x(1, 0, 0), y(0, 1, 0);
    if (style == "pendant") {
      // A crescent moon: a thick arc.
      std::vector<glm::vec3> arc;
      for (int i = 0; i <= 14; ++i) {
        float a = glm::mix(-2.2f, 2.2f, float(i) / 14.0f) + kPi;
        arc.push_back(hang + glm::vec3(0.015f * std::sin(a), -0.016f + 0.015f * std::cos(a), 0.003f));
      }
      SweepParams moon;
      moon.path = arc;
      for (int i = 0; i <= 14; ++i)
        moon.radius.push_back(0.0012f + 0.0058f * std::sin(float(i) / 14.0f * kPi));
      moon.cols = 10;
      moon.weights = chest;
      AddSweep(b, moon, gem);
    } else if (style == "locket") {
      EllipsoidParams e;
      e.center = hang + glm::vec3(0, -0.014f, 0.003f);
      e.radii = glm::vec3(0.014f, 0.017f, 0.004f);
      e.weights = chest;
      AddEllipsoid(b, e, gem);
      std::vector<glm::vec3> rim;
      for (int i = 0; i < 24; ++i) {
        float a = float(i) / 24.0f * 2 * kPi;
        rim.push_back(e.center + glm::vec3(0.0142f * std::cos(a), 0.0172f * std::sin(a), 0));
      }
      AddOutlineTube(b, rim, true, 0.0013f, metal, chest);
    } else if (style == "heart") {
      AddPlate(b, HeartOutline(0.032f, 40), hang + glm::vec3(0, -0.016f, 0.004f), x, y, 0.005f, gem, chest);
    } else if (style == "statement") {
      // A bib of jewels in two rows along the front of the chain.
      for (int row = 0; row < 2; ++row) {
        int count = row == 0 ? 9 : 5;
        for (int i = 0; i < count; ++i) {
          float s = 0.5f + (float(i) / float(count - 1) - 0.5f) * (row == 0 ? 0.34f : 0.2f);
          glm::vec3 at =
              PathPoint(path, s) + glm::vec3(0, -0.012f * float(row), 0.002f + 0.002f * float(row));
          float r = row == 0 ? 0.0055f : 0.007f;
          EllipsoidParams e;
          e.center = at;
          e.radii = glm::vec3(r, r * 1.2f, r * 0.6f);
          e.weights = chest;
          AddEllipsoid(b, e, (i + row) % 2 == 0 ? gem : second);
        }
      }
    }
  }
  return FinishAccessory(canvas, item.name, kChest);
}

AccessoryArt GenerateBag(const CatalogueItem& item) {
  const ItemLook& look = item.look;
  const std::string& style = look.shape;
  const DollProportions& pr = Proportions();
  GarmentCanvas canvas(look, 128);
  glm::vec4 bodyRect = canvas.Cell(0, 0, 2, 2, 2, 1), trimRect = canvas.Cell(0, 1, 2, 2),
            metalRect = canvas.Cell(1, 1, 2, 2);
  MeshBuilder& b = canvas.builder();
  PieceLook body{glm::vec4(1), bodyRect}, trim{glm::vec4(1), trimRect}, metal{glm::vec4(1), metalRect};
  canvas.Paint(trimRect, PieceExtent{0.1f, 0.1f, 0.1f}, RegionFill::Accent);
  canvas.PaintCustom(metalRect, PieceExtent{0.1f, 0.1f, 0.1f},
                     [](float, float, float, float) { return glm::vec4(0.9f, 0.76f, 0.4f, 1); });

  // Where the hand holds things: inside the curled fingers, on either side.
  auto handGrip = [&](int side) {
    glm::vec3 wrist = pr.wrist * glm::vec3(float(side), 1, 1),
              end = pr.handEnd * glm::vec3(float(side), 1, 1);
    return glm::mix(wrist, end, 0.55f) + glm::vec3(-0.012f * float(side), 0, 0);
  };
  int bone = kRightHand;
  glm::mat3 axes(1);
  if (style == "tote" || style == "bucket" || style == "shoulder") {
    int side = -1;
    glm::vec3 grip = handGrip(side);
    bone = kRightHand;
    if (style == "shoulder") {
      // Worn on the forearm: the handle loops over the arm just below the elbow.
      LimbChain arm = ArmChain(side);
      float d = arm.JointParameter(1) + 0.05f;
      glm::vec3 at = arm.AxisPoint(d);
      grip = at + glm::vec3(-0.035f, 0, 0.0f);
      bone = kRightLowerArm;
    }
    float w = style == "tote" ? 0.085f : (style == "bucket" ? 0.06f : 0.075f);
    float h = style == "tote" ? 0.075f : (style == "bucket" ? 0.07f : 0.058f);
    float dpt = style == "bucket" ? 0.06f : 0.03f;
    float drop = style == "shoulder" ? 0.13f : 0.07f;
    glm::vec3 centre = grip + glm::vec3(-0.015f, -drop - h, 0.0f);
    float roundness = style == "bucket" ? 1.0f : 0.25f;
    AddRoundedBox(b, centre, glm::vec3(w, h, dpt), axes, roundness, body, Rigid(bone),
                  style == "tote" ? 1.15f : 0.92f);
    canvas.Paint(bodyRect, PieceExtent{0.5f, 0.5f, 0.25f}, RegionFill::Pattern);
    // Handles up to the grip.
    for (int k = -1; k <= 1; k += 2) {
      std::vector<glm::vec3> handle;
      float zOff = style == "bucket" ? 0.0f : 0.018f * float(k);
      float xOff = style == "bucket" ? 0.035f * float(k) : 0.0f;
      for (int i = 0; i <= 10; ++i) {
        float s = float(i) / 10.0f;
        glm::vec3 l = centre + glm::vec3(-w * 0.55f + xOff, h * 0.9f, zOff),
                  r = centre + glm::vec3(w * 0.55f + xOff, h * 0.9f, zOff);
        glm::vec3 p = glm::mix(l, r, s);
        p.y = glm::mix(p.y, grip.y + 0.004f, std::sin(s * kPi));
        p.x = glm::mix(p.x, grip.x, std::sin(s * kPi) * 0.8f);
        handle.push_back(p);
      }
      AddOutlineTube(b, handle, false, style == "shoulder" ? 0.0045f : 0.004f, trim, Rigid(bone));
      if (style == "bucket") break;
    }
    if (style == "bucket") {
      std::vector<glm::vec3> rim;
      for (int i = 0; i < 30; ++i) {
        float a = float(i) / 30.0f * 2 * kPi;
        rim.push_back(centre + glm::vec3(w * 0.93f * std::cos(a), h * 0.78f, dpt * 0.93f * std::sin(a)));
      }
      AddOutlineTube(b, rim, true, 0.004f, trim, Rigid(bone));
    }
    if (style == "shoulder") {
      EllipsoidParams clasp;
      clasp.center = centre + glm::vec3(0, h * 0.35f, dpt + 0.002f);
      clasp.radii = glm::vec3(0.008f, 0.006f, 0.003f);
      clasp.weights = Rigid(bone);
      AddEllipsoid(b, clasp, metal);
    }
  } else if (style == "clutch" || style == "heart" || style == "mini") {
    int side = 1;
    glm::vec3 grip = handGrip(side);
    bone = kLeftHand;
    if (style == "clutch") {
      // Held along the hand, flap out.
      // Pinched in the hand, face forward.
      glm::vec3 centre = grip + glm::vec3(0.01f, -0.02f, 0.022f);
      glm::vec3 thin(0, 0, 1), along(0, 1, 0);
      axes = glm::mat3(glm::vec3(1, 0, 0), along, thin);
      AddRoundedBox(b, centre, glm::vec3(0.08f, 0.045f, 0.013f), axes, 0.35f, body, Rigid(bone));
      canvas.Paint(bodyRect, PieceExtent{0.4f, 0.4f, 0.2f}, RegionFill::Pattern);
      EllipsoidParams clasp;
      clasp.center = centre + thin * 0.016f + along * 0.01f;
      clasp.radii = glm::vec3(0.008f, 0.008f, 0.003f);
      clasp.axes = axes;
      clasp.weights = Rigid(bone);
      AddEllipsoid(b, clasp, metal);
    } else {
      glm::vec3 centre = grip + glm::vec3(0.012f, -0.11f, 0.0f);
      if (style == "heart") {
        AddPlate(b, HeartOutline(0.13f, 48), centre, glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), 0.035f, body,
                 Rigid(bone));
        canvas.Paint(bodyRect, PieceExtent{0.4f, 0.4f, 0.2f}, RegionFill::Pattern);
      } else {
        AddRoundedBox(b, centre, glm::vec3(0.05f, 0.04f, 0.025f), glm::mat3(1), 0.3f, body, Rigid(bone));
        canvas.Paint(bodyRect, PieceExtent{0.3f, 0.3f, 0.15f}, RegionFill::Pattern);
      }
      std::vector<glm::vec3> handle;
      for (int i = 0; i <= 12; ++i) {
        float s = float(i) / 12.0f;
        float a = glm::mix(-1.3f, 1.3f, s);
        handle.push_back(centre + glm::vec3(0.05f * std::sin(a), 0.04f + 0.07f * std::cos(a) * 0.9f, 0));
      }
      AddOutlineTube(b, handle, false, style == "mini" ? 0.0022f : 0.004f, style == "mini" ? metal : trim,
                     Rigid(bone));
    }
  } else if (style == "backpack") {
    bone = kChest;
    glm::vec3 centre(0, 1.24f, -0.135f);
    AddRoundedBox(b, centre, glm::vec3(0.1f, 0.12f, 0.045f), glm::mat3(1), 0.45f, body, Rigid(bone));
    canvas.Paint(bodyRect, PieceExtent{0.6f, 0.6f, 0.3f}, RegionFill::Pattern);
    AddRoundedBox(b, centre + glm::vec3(0, -0.045f, -0.045f), glm::vec3(0.07f, 0.05f, 0.02f), glm::mat3(1),
                  0.4f, trim, Rigid(bone));
    for (int side = -1; side <= 1; side += 2) {
      std::vector<glm::vec3> strap = ShoulderStrapPath(0.085f * float(side), 1.26f, 1.33f, 0.014f, 14);
      std::reverse(strap.begin(), strap.end());
      strap.push_back(strap.back() + glm::vec3(0, -0.05f, 0.0f));
      AddOutlineTube(b, strap, false, 0.006f, trim, Rigid(bone));
    }
  } else if (style == "crossbody") {
    bone = kChest;
    // A strap from her left shoulder across the chest to a bag at her right hip.
    std::vector<glm::vec3> strap;
    glm::vec3 shoulderTop(0.1f, TorsoTopAt(0.1f) + 0.006f, -0.015f);
    glm::vec3 hip = TorsoPoint(1.02f, -1.35f, 0.03f, true);
    for (int i = 0; i <= 20; ++i) {
      float s = float(i) / 20.0f;
      glm::vec3 p = glm::mix(shoulderTop, hip, s);
      float t = std::atan2(p.x, p.z - 0.0f);
      float y = p.y;
      glm::vec3 onBody = TorsoPoint(std::clamp(y, 1.0f, 1.43f), t, 0.016f, true);
      p = i == 0 ? shoulderTop : (i == 20 ? hip : onBody);
      strap.push_back(p);
    }
    AddOutlineTube(b, strap, false, 0.004f, trim, Rigid(bone));
    glm::vec3 centre = hip + glm::vec3(-0.03f, -0.05f, 0.02f);
    glm::vec3 outward = glm::normalize(glm::vec3(hip.x, 0, hip.z));
    glm::vec3 up(0, 1, 0);
    glm::vec3 side = glm::normalize(glm::cross(up, outward));
    AddRoundedBox(b, centre, glm::vec3(0.07f, 0.055f, 0.02f), glm::mat3(side, up, outward), 0.35f, body,
                  Rigid(bone));
    canvas.Paint(bodyRect, PieceExtent{0.4f, 0.4f, 0.2f}, RegionFill::Pattern);
    EllipsoidParams clasp;
    clasp.center = centre + outward * 0.022f + up * 0.02f;
    clasp.radii = glm::vec3(0.009f, 0.006f, 0.003f);
    clasp.axes = glm::mat3(side, up, outward);
    clasp.weights = Rigid(bone);
    AddEllipsoid(b, clasp, metal);
  }
  return FinishAccessory(canvas, item.name, bone);
}
