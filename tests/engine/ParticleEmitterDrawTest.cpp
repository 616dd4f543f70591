/*
 * Checks that particles outside the view are left out before the renderer is called. Each table
 * row places an emitter with a given spread, runs the engine for some frames, then draws a single
 * frame into a TriangleCounter. That renderer draws nothing and records the batches, the triangles
 * and how far their corners lie from the middle of the view.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/Renderer.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A renderer that measures the triangles handed to it and ignores the other calls.
class TriangleCounter final : public engine::Renderer {
  public:
    void beginFrame(const engine::FrameGeometry&) override {}
    void drawTexture(const engine::Texture&, const engine::AffineTransform&,
                     std::uint8_t) override {}
    void drawTriangles(const engine::Texture&, std::span<const engine::ColoredVertex> vertices,
                       std::span<const int> indices, engine::BlendMode) override {
        ++batches;
        // Three indices make one triangle.
        triangles += indices.size() / 3;
        for (const engine::ColoredVertex& vertex : vertices) {
            // The larger of the horizontal and vertical distances from the view's centre, (384,
            // 512), kept as a maximum over all batches.
            farthest = std::max(
                {farthest, std::abs(vertex.position.x - 384), std::abs(vertex.position.y - 512)});
        }
    }
    void fillView(engine::Color4B) override {}
    void endFrame() override {}
    int batches = 0;
    std::size_t triangles = 0;
    // Stays 0 when nothing is drawn, so the limit on it then holds by itself.
    float farthest = 0;
};

struct Placement {
    const char* name;
    engine::Vec2 position;
    // 0 puts every particle on the emitter's own position.
    float spread;  // sourcePositionVariancex and y
    // Whether a batch is expected at all; particles in view must arrive in one batch.
    bool drawn;
};

class ParticlesOffTheScreen : public EngineTest, public testing::WithParamInterface<Placement> {
  protected:
    // Forty still particles of size 40 around the emitter, all born in the first half second.
    std::string effectFile(float spread) const;

    testing_support::ScratchFolder folder_{"pp-draw"};
};

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before the emitter reads it.
std::string ParticlesOffTheScreen::effectFile(float spread) const {
    const std::filesystem::path path = folder_.path() / "effect.plist";
    std::ofstream(path) << "<plist><dict><key>maxParticles</key><integer>40</integer>"
                           "<key>particleLifespan</key><real>0.5</real>"
                           "<key>startParticleSize</key><real>40</real>"
                           "<key>sourcePositionVariancex</key><real>"
                        << spread << "</real><key>sourcePositionVariancey</key><real>" << spread
                        << "</real></dict></plist>";
    return path.string();
}

TEST_P(ParticlesOffTheScreen, AreNeverHandedToTheRenderer) {
    engine::RefPtr<engine::ParticleEmitter> emitter =
        engine::ParticleEmitter::create(effectFile(GetParam().spread));
    // Set before the move below, which gives the emitter to the scene and empties this pointer.
    emitter->setPosition(GetParam().position);
    scene().addChild(std::move(emitter));
    // 20 frames are a third of a second, less than the 0.5 s lifespan, so particles are alive when
    // the frame is drawn.
    frames(20);
    // Made after the frames and given to one drawFrame, so the counts are those of a single frame.
    TriangleCounter renderer;
    engine::director().drawFrame(renderer);
    EXPECT_EQ(renderer.batches, GetParam().drawn ? 1 : 0);
    // 40 particles of two triangles each.
    EXPECT_LE(renderer.triangles, 80u);
    // What is drawn touches the 768 × 1024 view: at most a particle's diagonal beyond it.
    EXPECT_LE(renderer.farthest, 512 + 29);
}

// The particles are 40 wide, so at x -10 they cover -30 to 10 and reach into the view, while at y
// 1045 they begin at 1025, just above the top edge at 1024. The last row has its emitter in the
// middle of the view, so each particle must be judged by its own place; it relies on none of the
// forty landing on the screen.
INSTANTIATE_TEST_SUITE_P(Table, ParticlesOffTheScreen,
                         testing::Values(Placement{"InTheMiddle", {384, 512}, 0, true},
                                         Placement{"HalfOverTheLeftEdge", {-10, 512}, 0, true},
                                         Placement{"JustPastTheTop", {384, 1045}, 0, false},
                                         Placement{"FarToTheRight", {100000, 512}, 0, false},
                                         Placement{"FarBelow", {384, -1e30f}, 0, false},
                                         Placement{
                                             "SpreadFarBeyondTheScreen", {384, 512}, 1e6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
