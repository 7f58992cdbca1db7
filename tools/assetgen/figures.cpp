// Vector drawings of the hero, the enemy and the princess.
#include "figures.h"

#include <cmath>

#include "canvas.h"

namespace assetgen {

namespace {

const Rgb kInk = Hex(0x1B1B2A);

struct Point {
    double x, y;
};

// Angle 0 points straight down (y grows downwards), positive angles move towards +x and pi points
// straight up: Along({0,0}, pi/2, 10) is (10, 0).
Point Along(Point from, double angle, double length) {
    return {from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

void Circle(cairo_t* cr, double x, double y, double r) {
    // A fresh path keeps the arc from being joined by a line to an earlier current point.
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    // A unit circle is drawn under a scaled matrix; the path survives cairo_restore, so a later
    // stroke uses the unscaled line width all round.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Two-segment limb; returns the end point.
Point TwoSegments(cairo_t* cr, Point root, double angle, double bend, double l1, double l2,
                  double width, Rgb upper, Rgb lower) {
    const Point mid = Along(root, angle, l1);
    const Point end = Along(mid, angle + bend, l2);
    Limb(cr, root.x, root.y, mid.x, mid.y, width, upper, kInk, 2);
    Limb(cr, mid.x, mid.y, end.x, end.y, width * 0.95, lower, kInk, 2);
    // Re-cover the knee joint so the two outlines merge.
    Circle(cr, mid.x, mid.y, width * 0.47);
    SetColor(cr, upper);
    cairo_fill(cr);
    return end;
}

void Boot(cairo_t* cr, Point ankle, double angle, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, ankle.x, ankle.y);
    // The boot turns about the ankle by half the given angle, with the sign reversed; the
    // rectangle spans x -4..10, so its toe points towards +x.
    cairo_rotate(cr, -angle * 0.5);
    RoundedRect(cr, -4, -3, 14, 8, 3.5);
    FillStroke(cr, color, kInk, 2);
    cairo_restore(cr);
}

void Glove(cairo_t* cr, Point hand, Rgb color, double r) {
    Circle(cr, hand.x, hand.y, r);
    FillStroke(cr, color, kInk, 2);
}

void Eyes(cairo_t* cr, double x, double y, Face face, double size) {
    // This width serves the Sleepy and Hurt strokes and the brow; Surprised sets its own width
    // inside FillStroke.
    cairo_set_line_width(cr, size * 0.45);
    SetColor(cr, kInk);
    switch (face) {
        case Face::Sleepy:
            cairo_new_path(cr);
            // With y growing downwards, angles 0.2 to pi - 0.2 sweep through the lower half,
            // giving a downward curve.
            cairo_arc(cr, x, y, size, 0.2, M_PI - 0.2);
            cairo_stroke(cr);
            break;
        case Face::Hurt:
            cairo_new_path(cr);
            cairo_move_to(cr, x - size, y - size);
            cairo_line_to(cr, x + size, y + size);
            cairo_move_to(cr, x + size, y - size);
            cairo_line_to(cr, x - size, y + size);
            cairo_stroke(cr);
            break;
        case Face::Surprised:
            Circle(cr, x, y, size * 1.2);
            FillStroke(cr, Hex(0xFFFFFF), kInk, size * 0.4);
            // FillStroke leaves the source at kInk, so the pupil is filled in ink; it sits 0.2
            // size towards +x.
            Circle(cr, x + size * 0.2, y, size * 0.5);
            cairo_fill(cr);
            break;
        default:
            // Calm, Determined and Shout reach this case and get a solid ink oval; the last two
            // also get a slanted brow line above it.
            Ellipse(cr, x, y, size * 0.7, size * 1.1);
            cairo_fill(cr);
            if (face == Face::Determined || face == Face::Shout) {
                cairo_new_path(cr);
                cairo_move_to(cr, x - size * 1.6, y - size * 2.3);
                cairo_line_to(cr, x + size * 1.2, y - size * 1.3);
                cairo_stroke(cr);
            }
            break;
    }
}

}  // namespace

Pose RunPose(double phase) {
    // Legs swing half a stride apart, and each arm swings against the leg of the same name. At
    // phase 0 both legs and both arms hang at 0, the front knee bends about -0.42 and the back
    // knee about -0.98; knees range from -0.25 to -1.15.
    const double a = 2 * M_PI * phase;
    Pose p;
    p.lean = 0.35;
    p.frontLeg = 0.85 * std::sin(a);
    p.frontKnee = -0.25 - 0.9 * (0.5 - 0.5 * std::cos(a + 0.9));
    p.backLeg = 0.85 * std::sin(a + M_PI);
    p.backKnee = -0.25 - 0.9 * (0.5 - 0.5 * std::cos(a + M_PI + 0.9));
    p.frontArm = -0.9 * std::sin(a);
    p.frontElbow = 1.5;
    p.backArm = 0.9 * std::sin(a);
    p.backElbow = 1.5;
    return p;
}

void DrawHero(cairo_t* cr, const Pose& pose, Face face) {
    const Rgb skin = Hex(0xF6C89F), hat = Hex(0xFFC61A), hatShade = Hex(0xE0A000);
    const Rgb jacket = Hex(0x2F73D8), jacketBack = Hex(0x2358A8), pants = Hex(0x27407A),
              pantsBack = Hex(0x1D3060), boots = Hex(0x6B4423), scarf = Hex(0xE53935),
              glove = Hex(0xFFFFFF), gloveBack = Hex(0xD8D8E0);
    const Point hip{0, 0};
    // Neck, shoulder and head lie 30, 25 and 45 units from the hip along the torso line, which
    // points up and is tilted by lean.
    const Point neck = Along(hip, M_PI + pose.lean, 30);
    const Point shoulder = Along(hip, M_PI + pose.lean, 25);
    const Point head = Along(hip, M_PI + pose.lean, 45);

    // Scarf tails flutter behind the neck.
    cairo_new_path(cr);
    // The scarf is drawn first so everything after it covers its root at the neck.
    cairo_move_to(cr, neck.x - 2, neck.y + 1);
    cairo_curve_to(cr, neck.x - 14, neck.y - 4, neck.x - 20, neck.y + 6, neck.x - 30, neck.y - 2);
    cairo_line_to(cr, neck.x - 27, neck.y + 7);
    cairo_curve_to(cr, neck.x - 18, neck.y + 12, neck.x - 12, neck.y + 6, neck.x - 1, neck.y + 6);
    cairo_close_path(cr);
    FillStroke(cr, scarf, kInk, 2);

    // Back limbs come before the torso and front limbs after it, in darker colours, so the figure
    // is painted back to front.
    Point hand = TwoSegments(cr, shoulder, pose.backArm, pose.backElbow, 13, 12, 7, jacketBack, jacketBack);
    Glove(cr, hand, gloveBack, 4.5);
    Point foot = TwoSegments(cr, hip, pose.backLeg, pose.backKnee, 18, 18, 9.5, pantsBack, pantsBack);
    // The boot turns with the sum of the leg and knee angles, which is the lower segment's
    // direction.
    Boot(cr, foot, pose.backLeg + pose.backKnee, boots);

    // Torso.
    Limb(cr, hip.x, hip.y, neck.x, neck.y, 21, jacket, kInk, 2);
    Circle(cr, hip.x, hip.y, 10.5);
    SetColor(cr, pants);
    cairo_fill(cr);
    // Scarf knot.
    Circle(cr, neck.x + 3, neck.y + 2, 6);
    FillStroke(cr, scarf, kInk, 2);

    foot = TwoSegments(cr, hip, pose.frontLeg, pose.frontKnee, 18, 18, 9.5, pants, pants);
    Boot(cr, foot, pose.frontLeg + pose.frontKnee, boots);

    // Head with hard hat.
    Circle(cr, head.x, head.y, 13);
    FillStroke(cr, skin, kInk, 2);
    // The eyes sit 6 units towards +x from the head centre; Eyes changes the line width and
    // colour, so both are set again for the mouth.
    Eyes(cr, head.x + 6, head.y + 1, face, 2.2);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_new_path(cr);
    if (face == Face::Shout || face == Face::Surprised) {
        Ellipse(cr, head.x + 7, head.y + 8, 2.6, 3.2);
        SetColor(cr, Hex(0x8B1A1A));
        cairo_fill_preserve(cr);
        SetColor(cr, kInk);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, head.x + 4, head.y + 8);
        cairo_line_to(cr, head.x + 10, head.y + 7);
        cairo_stroke(cr);
    }
    // Cheek blush.
    Circle(cr, head.x + 2, head.y + 5, 2.5);
    SetColor(cr, Hex(0xF28C8C), 0.9);
    cairo_fill(cr);
    // The hat is drawn in head-centred coordinates turned by 0.6 of lean; the arc from pi to 2 pi
    // is the upper half, closed into a dome, and the brim runs from -16 to 20, further towards +x.
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, pose.lean * 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -3, 14.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillStroke(cr, hat, kInk, 2);
    RoundedRect(cr, -16, -5, 36, 5, 2.5);
    FillStroke(cr, hatShade, kInk, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -17);
    cairo_line_to(cr, 0, -6);
    SetColor(cr, hatShade);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);

    hand = TwoSegments(cr, shoulder, pose.frontArm, pose.frontElbow, 13, 12, 7, jacket, jacket);
    Glove(cr, hand, glove, 4.8);
}

void DrawEnemy(cairo_t* cr, const Pose& pose, Face face) {
    const Rgb body = Hex(0x8E44AD), bodyBack = Hex(0x6C3483), belly = Hex(0xD7B4E6),
              horn = Hex(0xF7E9C8), foot = Hex(0x4A235A);
    const Point hip{0, 0};
    // No torso is drawn: the body oval sits 22 units from the hip along the tilted line, and the
    // arm roots are offset from it in untransformed coordinates.
    const Point center = Along(hip, M_PI + pose.lean, 22);

    Point end = TwoSegments(cr, hip, pose.backLeg, pose.backKnee, 9, 9, 8, bodyBack, bodyBack);
    Boot(cr, end, pose.backLeg, foot);
    end = TwoSegments(cr, {center.x - 14, center.y + 10}, pose.backArm, pose.backElbow, 10, 9, 6.5,
                      bodyBack, bodyBack);
    Glove(cr, end, bodyBack, 4);

    // Horns.
    cairo_save(cr);
    cairo_translate(cr, center.x, center.y);
    // Horns, body, face and fangs are drawn about the body centre, turned by lean; the horns come
    // first so the body covers their roots, and the loop mirrors one horn through side -1 and 1.
    cairo_rotate(cr, pose.lean);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 14, -13);
        cairo_curve_to(cr, side * 18, -24, side * 24, -30, side * 26, -32);
        cairo_curve_to(cr, side * 21, -24, side * 18, -19, side * 6, -18);
        cairo_close_path(cr);
        FillStroke(cr, horn, kInk, 2);
    }
    // Body blob with belly.
    Ellipse(cr, 0, 0, 22, 21);
    FillStroke(cr, body, kInk, 2.2);
    Ellipse(cr, 4, 8, 12, 10);
    SetColor(cr, belly);
    cairo_fill(cr);
    // Big eyes.
    for (int i = 0; i < 2; ++i) {
        // The eyes sit at x 3 and 14; with Hurt each eye is a cross, and the white, pupil and brow
        // are skipped.
        const double ex = 3 + i * 11, ey = -6;
        if (face == Face::Hurt) {
            Eyes(cr, ex, ey, Face::Hurt, 3.2);
            continue;
        }
        Ellipse(cr, ex, ey, 5.2, 6.5);
        FillStroke(cr, Hex(0xFFFFFF), kInk, 1.8);
        Circle(cr, ex + 2, ey + 1, 2.6);
        SetColor(cr, kInk);
        cairo_fill(cr);
        if (face == Face::Determined || face == Face::Shout) {
            cairo_new_path(cr);
            // i shifts the brow ends so the two brows slant differently.
            cairo_move_to(cr, ex - 6, ey - 9 + i * 3);
            cairo_line_to(cr, ex + 5, ey - 6 - i * 2);
            cairo_set_line_width(cr, 2.4);
            cairo_stroke(cr);
        }
    }
    // Grinning mouth with fangs.
    cairo_new_path(cr);
    if (face == Face::Shout || face == Face::Hurt) {
        Ellipse(cr, 11, 8, 6, 5);
    } else {
        cairo_move_to(cr, 1, 5);
        cairo_curve_to(cr, 5, 13, 16, 13, 20, 4);
        cairo_close_path(cr);
    }
    FillStroke(cr, Hex(0x7B1E2B), kInk, 1.8);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 5.5);
    cairo_line_to(cr, 7, 9);
    cairo_line_to(cr, 9, 5.5);
    cairo_move_to(cr, 13, 5.5);
    cairo_line_to(cr, 15, 9);
    cairo_line_to(cr, 17, 5.5);
    cairo_fill(cr);
    // The untransformed frame is restored before the front limbs so they use hip coordinates.
    cairo_restore(cr);

    end = TwoSegments(cr, hip, pose.frontLeg, pose.frontKnee, 9, 9, 8, body, body);
    Boot(cr, end, pose.frontLeg, foot);
    end = TwoSegments(cr, {center.x + 17, center.y + 10}, pose.frontArm, pose.frontElbow, 10, 9, 6.5, body,
                      body);
    Glove(cr, end, body, 4);
}

void DrawPrincess(cairo_t* cr, bool calling) {
    const Rgb dress = Hex(0xF06292), dressLight = Hex(0xF8BBD0), skin = Hex(0xF9D5B5),
              hair = Hex(0xF4C542), hairShade = Hex(0xD9A520), gold = Hex(0xFFD54F);
    // Hair behind.
    cairo_new_path(cr);
    // The origin is between the feet, with y negative upwards; the hair behind the head goes first
    // so the gown and head cover it.
    cairo_move_to(cr, -16, -88);
    cairo_curve_to(cr, -26, -60, -22, -46, -14, -40);
    cairo_line_to(cr, 14, -40);
    cairo_curve_to(cr, 22, -46, 26, -60, 16, -88);
    cairo_close_path(cr);
    FillStroke(cr, hairShade, kInk, 2);
    // Arms: raised to the mouth when calling, waving otherwise.
    const double armAngle = calling ? 2.6 : 2.2;
    for (int side = -1; side <= 1; side += 2) {
        const Point shoulder{side * 9.0, -66};
        const Point elbow = Along(shoulder, side * armAngle * 0.55, 13);
        const Point hand = calling ? Point{side * 8.0, -80} : Along(elbow, side * armAngle, 12);
        Limb(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, 6, dressLight, kInk, 2);
        Limb(cr, elbow.x, elbow.y, hand.x, hand.y, 5, skin, kInk, 2);
    }
    // Bell gown.
    cairo_new_path(cr);
    cairo_move_to(cr, -9, -70);
    cairo_line_to(cr, 9, -70);
    cairo_curve_to(cr, 12, -40, 26, -18, 30, 0);
    cairo_curve_to(cr, 10, 4, -10, 4, -30, 0);
    cairo_curve_to(cr, -26, -18, -12, -40, -9, -70);
    cairo_close_path(cr);
    FillStroke(cr, dress, kInk, 2.2);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Three bands, each 16 units higher and 6 narrower on each side than the last, follow the
        // bell's taper.
        cairo_move_to(cr, -22 + i * 6, -2 - i * 16);
        cairo_curve_to(cr, -8, 2 - i * 16, 8, 2 - i * 16, 22 - i * 6, -2 - i * 16);
        SetColor(cr, dressLight);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Head.
    Circle(cr, 0, -82, 12);
    FillStroke(cr, skin, kInk, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, -13, -82);
    cairo_curve_to(cr, -12, -98, 12, -98, 13, -82);
    cairo_curve_to(cr, 6, -90, -6, -90, -13, -82);
    cairo_close_path(cr);
    FillStroke(cr, hair, kInk, 2);
    // Calling gives surprised eyes and an open mouth; otherwise calm eyes and a smile arc from 0.3
    // to pi - 0.3.
    Eyes(cr, -4.5, -80, calling ? Face::Surprised : Face::Calm, 1.8);
    Eyes(cr, 4.5, -80, calling ? Face::Surprised : Face::Calm, 1.8);
    cairo_new_path(cr);
    if (calling) {
        Ellipse(cr, 0, -74, 2.5, 3);
        FillStroke(cr, Hex(0x8B1A1A), kInk, 1.2);
    } else {
        cairo_arc(cr, 0, -76, 3, 0.3, M_PI - 0.3);
        SetColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Crown.
    cairo_new_path(cr);
    cairo_move_to(cr, -8, -94);
    cairo_line_to(cr, -9, -104);
    cairo_line_to(cr, -4, -98);
    cairo_line_to(cr, 0, -106);
    cairo_line_to(cr, 4, -98);
    cairo_line_to(cr, 9, -104);
    cairo_line_to(cr, 8, -94);
    cairo_close_path(cr);
    FillStroke(cr, gold, kInk, 1.8);
    Circle(cr, 0, -98, 1.8);
    SetColor(cr, Hex(0xE53935));
    cairo_fill(cr);
}

}  // namespace assetgen
