/*
 * Builds the ring's triangles anew for each draw. drawFocusRing takes the focused box and the
 * ring's age from the scene's group; buildFocusRing turns them into nested closed loops of
 * vertices and joins neighbouring loops with bands of triangles. Colours run smoothly from loop to
 * loop, so a plain white texture is enough for the soft edges.
 */
#include "engine/focus/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/TextureCache.h"
#include "engine/focus/FocusGroup.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 6;
constexpr float kCornerRadius = 14;
constexpr float kGapBase = 4;   // between the sprite and the ring
constexpr float kGapSwing = 2;  // how far the ring breathes in and out
constexpr float kBreathSeconds = 1.2f;
// From the inside out: a white edge, a gold band, a thin amber rim that keeps the gold visible on
// pale backgrounds, and an orange glow that fades out.
constexpr Color4B kHighlight{255, 255, 255, 255};
constexpr Color4B kGold{255, 206, 38, 255};
constexpr Color4B kRim{196, 104, 0, 255};
constexpr Color4B kGlow{255, 150, 20, 255};

Color4B withAlpha(Color4B colour, float alpha) {
    // Clamping comes before the cast, as a value outside the byte range would not convert
    // properly; adding 0.5 rounds, and 255.5 still truncates to 255.
    colour.a = static_cast<unsigned char>(std::clamp(alpha, 0.0f, 255.0f) + 0.5f);
    return colour;
}

// One closed loop `offset` outside the rounded rectangle `inner` (corner radius `radius`).
void addLoop(FocusRingMesh& mesh, const Rect& inner, float radius, float offset, Color4B colour) {
    // On a tiny box the inward offset can exceed the radius; a negative one would turn the arc
    // inside out.
    const float r = std::max(radius + offset, 0.0f);
    // Counterclockwise from the bottom right, matching the angles below: corner 0 sweeps from -90
    // to 0 degrees, corner 1 from 0 to 90.
    const Vec2 corners[4] = {{inner.maxX() - radius, inner.minY() + radius},
                             {inner.maxX() - radius, inner.maxY() - radius},
                             {inner.minX() + radius, inner.maxY() - radius},
                             {inner.minX() + radius, inner.minY() + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of the arc are included, seven points in all; the straight sides arise where
        // one corner's last point joins the next one's first.
        for (int step = 0; step <= kCornerSegments; ++step) {
            const float angle = std::numbers::pi_v<float> / 2 *
                                (static_cast<float>(corner) - 1 +
                                 static_cast<float>(step) / static_cast<float>(kCornerSegments));
            const Vec2 centre = corners[corner];
            mesh.vertices.push_back(
                {{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)},
                 {0.5f, 0.5f},
                 colour});
        }
    }
}

}  // namespace

FocusRingMesh buildFocusRing(Rect box, float seconds) {
    // Runs between -1 and 1, so the gap breathes from 2 to 6 units and the strength from 0.7 to 1.
    // At 0.3 seconds the phase is 1 and both are at their largest.
    const float phase = std::sin(2 * std::numbers::pi_v<float> * seconds / kBreathSeconds);
    const float gap = kGapBase + kGapSwing * phase;
    const float strength = 0.85f + 0.15f * phase;
    const Rect inner{{box.minX() - gap, box.minY() - gap},
                     {box.size.width + 2 * gap, box.size.height + 2 * gap}};
    // Half the shorter side is the limit, or the corner centres would cross over.
    const float radius = std::min(kCornerRadius, std::min(inner.size.width, inner.size.height) / 2);

    FocusRingMesh mesh;
    // Must stay sorted by offset, since each loop is joined to the next. The first and last have
    // no alpha, so both edges fade out.
    const struct {
        float offset;
        Color4B colour;
    } loops[] = {
        {-1.5f, withAlpha(kHighlight, 0)},
        {0, withAlpha(kHighlight, 230 * strength)},
        {1.5f, withAlpha(kGold, 255 * strength)},
        {6, withAlpha(kGold, 255 * strength)},
        {7.5f, withAlpha(kRim, 200 * strength)},
        {8.5f, withAlpha(kGlow, 150 * strength)},
        {18, withAlpha(kGlow, 0)},
    };
    for (const auto& loop : loops) {
        addLoop(mesh, inner, radius, loop.offset, loop.colour);
    }
    const int perLoop = 4 * (kCornerSegments + 1);
    for (int band = 0; band + 1 < static_cast<int>(std::size(loops)); ++band) {
        for (int i = 0; i < perLoop; ++i) {
            const int a = band * perLoop + i;
            // The modulo closes the loop: after point 27 comes point 0 of the same loop, not the
            // first of the next.
            const int b = band * perLoop + (i + 1) % perLoop;
            const int c = a + perLoop;
            const int d = b + perLoop;
            // a and b lie on the inner loop, c and d outside them; two triangles fill the quad.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
    return mesh;
}

void drawFocusRing(Renderer& renderer, const Node& scene) {
    FocusGroup* group = FocusGroup::in(scene);
    if (!group || !group->keysInUse()) {
        return;
    }
    // This call may itself move the focus, so a ring whose sprite has left goes to the substitute
    // in the same draw.
    const auto focused = group->focused();
    const auto white = group->host().textures().white();
    if (!focused || !white) {
        return;
    }
    const FocusRingMesh mesh = buildFocusRing(focused->box, group->age());
    renderer.drawTriangles(*white, mesh.vertices, mesh.indices, BlendMode::Alpha);
}

}  // namespace engine
