// The story's characters drawn as posable vector figures: the hero in a hard hat,
// the horned purple enemy and the princess. Each is drawn around its hip (hero,
// enemy) or feet (princess) at the current cairo origin, facing right; callers
// mirror, scale and place them with cairo transforms.
#pragma once

#include <cairo.h>

namespace assetgen {

// Limb angles in radians from straight down, positive towards the facing side;
// bends are added to the first segment's angle for the second one.
struct Pose {
    double lean = 0;  // torso tilt forwards
    double backArm = 0, backElbow = 0.4;
    double frontArm = 0, frontElbow = 0.4;
    double backLeg = 0, backKnee = -0.1;
    double frontLeg = 0, frontKnee = -0.1;
};

enum class Face { Calm, Determined, Shout, Surprised, Hurt, Sleepy };

// A running pose at phase 0..1 of a stride.
Pose RunPose(double phase);

// Hero: about 100 units from boot soles to hat top, hip 42 above the soles.
void DrawHero(cairo_t* cr, const Pose& pose, Face face);
// Enemy: about 70 units tall, hip 20 above the soles.
void DrawEnemy(cairo_t* cr, const Pose& pose, Face face);
// Princess: about 110 units tall, origin between her feet; arms up when calling.
void DrawPrincess(cairo_t* cr, bool calling);

}  // namespace assetgen
