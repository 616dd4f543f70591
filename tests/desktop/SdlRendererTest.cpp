#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/OffscreenCanvas.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/VisiblePart.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
// A view of 100 × 200 pixels showing 50 × 100 design units: two pixels per unit.
constexpr Size kViewPixels{100, 200};
constexpr int kTolerance = 24;

::testing::AssertionResult near(SDL_Color actual, SDL_Color expected) {
    const auto off = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) > kTolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

// The engine on an offscreen canvas of `output` pixels, with the 100 × 200 view letterboxed in.
class SdlDrawing {
  public:
    explicit SdlDrawing(Size output) : canvas_(engine::sdl::OffscreenCanvas::create(output)) {
        // A 4 × 4 picture: red and green on top, blue and white below. (SDL's software triangles
        // sample a 2 × 2 picture wrongly.)
        desktop_tests::writePng(dir_.path() / "quad.png", 4, 4,
                                {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen, kBlue,
                                 kBlue, kWhite, kWhite, kBlue, kBlue, kWhite, kWhite});
        engine::Backends backends = engine::headless::makeBackends(dir_.path().string(), {});
        backends.images = std::make_unique<engine::sdl::SdlImageLoader>(canvas_->renderer());
        engine_ = std::make_unique<engine::Engine>(std::move(backends));
        engine::director().setView(std::make_unique<engine::GLView>("test", kViewPixels));
        engine::director().view()->setDesignResolutionSize(50, 100,
                                                           engine::ResolutionPolicy::FixedHeight);
        renderer_ = std::make_unique<engine::sdl::SdlRenderer>(canvas_->renderer());
    }

    // Another picture beside the quad.
    void writePicture(const std::string& name, int width, int height,
                      const std::vector<SDL_Color>& pixels) {
        desktop_tests::writePng(dir_.path() / name, width, height, pixels);
    }
    SDL_Renderer& sdl() { return canvas_->renderer(); }
    engine::sdl::SdlRenderer& renderer() { return *renderer_; }
    // Design units to the canvas's pixels, through the view and the letterbox.
    Vec2 toCanvas(Vec2 design) const {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(&canvas_->renderer(), &width, &height);
        const engine::sdl::Letterbox box(kViewPixels, {float(width), float(height)});
        return box.toOutput(engine::director().view()->designToView(design));
    }

  private:
    engine::sdl::SdlRuntime runtime_;
    desktop_tests::TempDir dir_;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};

struct PlacementCase {
    const char* name;
    Size output;
    Vec2 position;
    Vec2 scale;
    float rotation;
    Vec2 parentScale;  // non-uniform parent and a rotation give a sheared picture
    std::uint8_t opacity;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class SpritePlacement : public ::testing::TestWithParam<PlacementCase> {};

// Every texel lands where the node's transform puts its centre, whatever path draws it.
TEST_P(SpritePlacement, TexelsLandWhereTheTransformPutsThem) {
    const PlacementCase& c = GetParam();
    SdlDrawing drawing(c.output);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->setScale(c.parentScale.x, c.parentScale.y);
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("quad.png");
    sprite->setPosition(c.position);
    sprite->setScale(c.scale.x, c.scale.y);
    sprite->setRotation(c.rotation);
    sprite->setOpacity(c.opacity);
    const engine::AffineTransform toDesign =
        parent->nodeToParentTransform() * sprite->nodeToParentTransform();
    parent->addChild(sprite);
    scene->addChild(parent);
    engine::director().runWithScene(scene);
    engine::director().drawFrame(drawing.renderer());

    const desktop_tests::Pixels pixels(drawing.sdl());
    const struct {
        Vec2 texel;  // texture pixels, origin bottom left
        SDL_Color colour;
    } texels[] = {{{1, 3}, kRed}, {{3, 3}, kGreen}, {{1, 1}, kBlue}, {{3, 1}, kWhite}};
    for (const auto& t : texels) {
        const Vec2 at = drawing.toCanvas(toDesign.apply(t.texel));
        const auto fade = [&](Uint8 v) { return Uint8(v * c.opacity / 255); };
        EXPECT_TRUE(
            near(pixels.at(at), {fade(t.colour.r), fade(t.colour.g), fade(t.colour.b), 255}))
            << "texel (" << t.texel.x << ", " << t.texel.y << ") at pixel (" << at.x << ", " << at.y
            << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, SpritePlacement,
    ::testing::Values(
        PlacementCase{"Upright", kViewPixels, {25, 50}, {5, 5}, 0, {1, 1}, 255},
        PlacementCase{"NarrowedAndOffCentre", kViewPixels, {15, 70}, {3.75f, 5}, 0, {1, 1}, 255},
        PlacementCase{"QuarterTurnClockwise", kViewPixels, {25, 50}, {5, 5}, 90, {1, 1}, 255},
        PlacementCase{"Tilted", kViewPixels, {25, 50}, {3.75f, 5}, 30, {1, 1}, 255},
        PlacementCase{"MirroredAcross", kViewPixels, {25, 50}, {-5, 5}, 0, {1, 1}, 255},
        PlacementCase{"MirroredUpsideDown", kViewPixels, {25, 50}, {5, -5}, 0, {1, 1}, 255},
        PlacementCase{"Sheared", kViewPixels, {12, 50}, {2.5f, 2.5f}, 45, {2, 1}, 255},
        PlacementCase{"HalfOpacity", kViewPixels, {25, 50}, {5, 5}, 0, {1, 1}, 128},
        PlacementCase{"FarLargerThanTheOutput", kViewPixels, {25, 50}, {20, 40}, 0, {1, 1}, 255},
        PlacementCase{"LetterboxedWide", {300, 200}, {25, 50}, {5, 5}, 0, {1, 1}, 255},
        PlacementCase{"LetterboxedTallAndSmall", {50, 300}, {25, 50}, {5, 5}, 20, {1, 1}, 255}),
    [](const auto& info) { return std::string(info.param.name); });

// A square of white particles, as a star burst is drawn between the cards.
class Burst final : public engine::Node {
  public:
    Burst(Vec2 centre, float halfSide, std::uint8_t opacity)
        : centre_(centre), halfSide_(halfSide), opacity_(opacity) {}

    void draw(engine::Renderer& renderer, const engine::AffineTransform&) const override {
        const engine::Color4B white{255, 255, 255, opacity_};
        const float left = centre_.x - halfSide_;
        const float right = centre_.x + halfSide_;
        const float bottom = centre_.y - halfSide_;
        const float top = centre_.y + halfSide_;
        const engine::ColoredVertex quad[4] = {{{left, bottom}, {0, 1}, white},
                                               {{right, bottom}, {1, 1}, white},
                                               {{right, top}, {1, 0}, white},
                                               {{left, top}, {0, 0}, white}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(*engine::Engine::get().textures().white(), quad, indices,
                               engine::BlendMode::Alpha);
    }

  private:
    Vec2 centre_;
    float halfSide_;
    std::uint8_t opacity_;
};

struct Layer {
    Vec2 position;
    float scale;  // of the quad picture, or half the side of a burst
    std::uint8_t opacity;
    bool burst = false;
};

struct StackCase {
    const char* name;
    std::vector<Layer> layers;  // bottom first
    Vec2 probe;                 // design units
    SDL_Color expected;
};

void PrintTo(const StackCase& c, std::ostream* out) {
    *out << c.name;
}

class PicturesFarLargerThanTheOutput : public ::testing::TestWithParam<StackCase> {};

// Pictures each drawn more than twice the output's size, stacked: only one hidden under an opaque
// one may be left out, and every one keeps its place in the order.
TEST_P(PicturesFarLargerThanTheOutput, ShowAsStacked) {
    const StackCase& c = GetParam();
    SdlDrawing drawing(kViewPixels);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    for (const Layer& layer : c.layers) {
        if (layer.burst) {
            scene->addChild(engine::makeRef<Burst>(layer.position, layer.scale, layer.opacity));
            continue;
        }
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("quad.png");
        sprite->setPosition(layer.position);
        sprite->setScale(layer.scale, layer.scale);
        sprite->setOpacity(layer.opacity);
        scene->addChild(sprite);
    }
    engine::director().runWithScene(scene);
    engine::director().drawFrame(drawing.renderer());
    const desktop_tests::Pixels pixels(drawing.sdl());
    EXPECT_TRUE(near(pixels.at(drawing.toCanvas(c.probe)), c.expected));
}

// The view is 100 × 200 pixels. The first large picture, centred on it, shows green at the
// probe; the second, 800 pixels a side and covering the whole output, red; the small one red.
// A burst is white. The last one's texels land exactly on the output's edges, its bottom right
// corner red over the first one's white.
INSTANTIATE_TEST_SUITE_P(
    Stacks, PicturesFarLargerThanTheOutput,
    ::testing::Values(
        StackCase{
            "OpaqueOverOpaque", {{{25, 50}, 40, 255}, {{100, 25}, 100, 255}}, {47.5f, 85}, kRed},
        StackCase{"HalfOpaqueOverOpaque",
                  {{{25, 50}, 40, 255}, {{100, 25}, 100, 128}},
                  {47.5f, 85},
                  {128, 127, 0, 255}},
        StackCase{"SmallOverLarge", {{{25, 50}, 40, 255}, {{35, 75}, 5, 255}}, {30, 80}, kRed},
        StackCase{
            "LargeOverSmall", {{{47.5f, 85}, 5, 255}, {{25, 50}, 40, 255}}, {47.5f, 85}, kGreen},
        StackCase{"BurstBetween",
                  {{{25, 50}, 40, 255}, {{47.5f, 85}, 2, 255, true}, {{100, 25}, 100, 255}},
                  {47.5f, 85},
                  kRed},
        StackCase{"BurstOver",
                  {{{25, 50}, 40, 255}, {{100, 25}, 100, 255}, {{47.5f, 85}, 2, 255, true}},
                  {47.5f, 85},
                  kWhite},
        StackCase{"BurstUnderHalfOpaque",
                  {{{25, 50}, 40, 255}, {{47.5f, 85}, 2, 255, true}, {{100, 25}, 100, 128}},
                  {47.5f, 85},
                  {255, 127, 127, 255}},
        StackCase{"HalfOpaqueBurstBetween",
                  {{{25, 50}, 40, 255}, {{47.5f, 85}, 2, 128, true}, {{25, 50}, 40, 128}},
                  {47.5f, 85},
                  {64, 255, 64, 255}},
        StackCase{"ExactlyOverTheOutput",
                  {{{25, 50}, 40, 255}, {{100, 0}, 100, 255}},
                  {49.75f, 0.25f},
                  kRed}),
    [](const auto& info) { return std::string(info.param.name); });

struct BarsCase {
    float scale;
    Vec2 green;  // a canvas pixel in the view well inside the picture's green quarter
};

class LetterboxBars : public ::testing::TestWithParam<BarsCase> {};

// The picture is centred on the view's left edge; scaled by 50 it covers the whole output.
TEST_P(LetterboxBars, StayBlackWhenAPictureReachesPastTheView) {
    SdlDrawing drawing({300, 200});
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create("quad.png");
    sprite->setPosition(0, 50);  // half of it left of the view
    sprite->setScale(GetParam().scale, GetParam().scale);
    scene->addChild(sprite);
    engine::director().runWithScene(scene);
    engine::director().drawFrame(drawing.renderer());
    const desktop_tests::Pixels pixels(drawing.sdl());
    EXPECT_TRUE(near(pixels.at(90, 100), {0, 0, 0, 255}));   // left bar
    EXPECT_TRUE(near(pixels.at(GetParam().green), kGreen));  // inside the view
    EXPECT_TRUE(near(pixels.at(250, 100), {0, 0, 0, 255}));  // right bar
}

INSTANTIATE_TEST_SUITE_P(Scales, LetterboxBars,
                         ::testing::Values(BarsCase{10, {110, 60}}, BarsCase{50, {150, 40}}));

struct PartCase {
    const char* name;
    SDL_FRect target;
    SDL_Rect visible;
    std::optional<engine::sdl::PicturePart> part;
};

void PrintTo(const PartCase& c, std::ostream* out) {
    *out << c.name;
}

class VisiblePart : public ::testing::TestWithParam<PartCase> {};

// A 4 × 2 picture: the whole texels that cover what shows, and where they land.
TEST_P(VisiblePart, IsTheWholeTexelsThatShow) {
    const PartCase& c = GetParam();
    const auto part = engine::sdl::visiblePartOf({4, 2}, c.target, c.visible);
    ASSERT_EQ(part.has_value(), c.part.has_value());
    if (!part) {
        return;
    }
    const SDL_Rect& texels = part->texels;
    EXPECT_TRUE(SDL_RectEquals(&texels, &c.part->texels))
        << texels.x << ", " << texels.y << ", " << texels.w << " x " << texels.h;
    EXPECT_FLOAT_EQ(part->target.x, c.part->target.x);
    EXPECT_FLOAT_EQ(part->target.y, c.part->target.y);
    EXPECT_FLOAT_EQ(part->target.w, c.part->target.w);
    EXPECT_FLOAT_EQ(part->target.h, c.part->target.h);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VisiblePart,
    ::testing::Values(
        PartCase{"AllOfIt", {10, 10, 40, 20}, {0, 0, 100, 100}, {{{0, 0, 4, 2}, {10, 10, 40, 20}}}},
        // Texel 1 spans -50 to 50, texel 2 50 to 150: both show, and only they.
        PartCase{"CutOnBothSides",
                 {-150, 0, 400, 200},
                 {0, 0, 100, 300},
                 {{{1, 0, 2, 2}, {-50, 0, 200, 200}}}},
        PartCase{"OneTexelCorner",
                 {-350, -50, 400, 100},
                 {0, 0, 10, 10},
                 {{{3, 1, 1, 1}, {-50, 0, 100, 50}}}},
        PartCase{"WithinTheClip",
                 {0, 0, 400, 200},
                 {150, 120, 20, 20},
                 {{{1, 1, 1, 1}, {100, 100, 100, 100}}}},
        PartCase{"BesideIt", {100, 0, 40, 20}, {0, 0, 100, 100}, std::nullopt},
        PartCase{"TouchingOnlyAnEdge", {0, 100, 40, 20}, {0, 0, 100, 100}, std::nullopt},
        PartCase{"ScaledToNothing", {0, 0, 0, 20}, {0, 0, 100, 100}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct CoverCase {
    const char* name;
    SDL_FRect target;
    bool covers;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.name;
}

class WhollyCovered : public ::testing::TestWithParam<CoverCase> {};

// SDL truncates a copy's place and size each on its own: the 100 × 200 area is covered only when
// every one of its pixels is written.
TEST_P(WhollyCovered, OnlyWhenSdlWritesEveryPixel) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(engine::sdl::isWhollyCovered({0, 0, 100, 200}, c.target), c.covers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WhollyCovered,
    ::testing::Values(CoverCase{"Exactly", {0, 0, 100, 200}, true},
                      CoverCase{"PastEverySide", {-2.5f, -2.5f, 105, 205}, true},
                      CoverCase{"SizeTruncatedShort", {0, 0, 99.9f, 200}, false},
                      CoverCase{"PlaceAndSizeTruncatedShort", {0.5f, 0, 99.9f, 200}, false},
                      CoverCase{"StartsInside", {1, 0, 200, 200}, false},
                      CoverCase{"EndsAbove", {0, -50, 100, 249.5f}, false},
                      CoverCase{"NotANumber", {0, 0, NAN, 200}, false},
                      CoverCase{"BeyondAnyInt", {-3e9f, 0, 6e9f, 200}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct BackdropCase {
    const char* name;
    Size output;
    std::vector<std::pair<Vec2, SDL_Color>> expected;  // canvas pixels outside the view
};

void PrintTo(const BackdropCase& c, std::ostream* out) {
    *out << c.name;
}

class BackdropAround : public ::testing::TestWithParam<BackdropCase> {};

// The quad picture over the whole view, as a screen's backdrop: beside the view it goes on
// mirrored, so that each bar starts with the colour of the view's edge; above and below, its top
// and bottom rows go on.
TEST_P(BackdropAround, TheBarsContinueThePicture) {
    const BackdropCase& c = GetParam();
    SdlDrawing drawing(c.output);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Sprite> backdrop = engine::Sprite::create("quad.png");
    backdrop->setPosition(25, 50);
    backdrop->setScale(12.5f, 25);
    backdrop->setBackdrop(true);
    scene->addChild(backdrop);
    engine::director().runWithScene(scene);
    engine::director().drawFrame(drawing.renderer());
    const desktop_tests::Pixels pixels(drawing.sdl());
    for (const auto& [at, colour] : c.expected) {
        EXPECT_TRUE(near(pixels.at(at), colour)) << "at (" << at.x << ", " << at.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Letterboxes, BackdropAround,
    ::testing::Values(
        // The view spans x 100…200: a mirrored copy on either side.
        BackdropCase{"Wide",
                     {300, 200},
                     {{{95, 50}, kRed},
                      {{5, 50}, kGreen},
                      {{95, 150}, kBlue},
                      {{205, 50}, kGreen},
                      {{295, 50}, kRed},
                      {{205, 150}, kWhite}}},
        // The view spans y 100…300: its top row above it, its bottom row below.
        BackdropCase{
            "Tall",
            {100, 400},
            {{{10, 5}, kRed}, {{90, 95}, kGreen}, {{10, 305}, kBlue}, {{90, 395}, kWhite}}},
        // Wider than two copies: the mirrored copies repeat to the output's edges.
        BackdropCase{"VeryWide", {500, 200}, {{{5, 50}, kRed}, {{495, 50}, kGreen}}},
        // The view's edges fall inside pixels (y 100.5…300.5, x 100.5…200.5): the pixels on
        // either side of each edge and the output's last ones show the picture, none is black.
        BackdropCase{"TallByHalfAPixel",
                     {100, 401},
                     {{{10, 100}, kRed},
                      {{10, 101}, kRed},
                      {{10, 300}, kBlue},
                      {{10, 301}, kBlue},
                      {{90, 400}, kWhite}}},
        BackdropCase{"WideByHalfAPixel",
                     {301, 200},
                     {{{100, 50}, kRed},
                      {{101, 50}, kRed},
                      {{200, 50}, kGreen},
                      {{201, 50}, kGreen},
                      {{300, 50}, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A backdrop whose bottom row is blue with one white column in its middle: far below the view
// the bar shows the blue, not a white streak drawn out of that column.
TEST(SdlRenderer, AFleckOnTheEdgeDoesNotStreakAcrossTheBar) {
    SdlDrawing drawing({100, 400});
    constexpr int kWidth = 192;
    std::vector<SDL_Color> pixels(kWidth * 4, kRed);
    std::fill(pixels.end() - kWidth, pixels.end(), kBlue);
    pixels[pixels.size() - kWidth / 2] = kWhite;
    drawing.writePicture("fleck.png", kWidth, 4, pixels);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Sprite> backdrop = engine::Sprite::create("fleck.png");
    backdrop->setPosition(25, 50);
    backdrop->setScale(50.0f / kWidth, 25);
    backdrop->setBackdrop(true);
    scene->addChild(backdrop);
    engine::director().runWithScene(scene);
    engine::director().drawFrame(drawing.renderer());
    const desktop_tests::Pixels shown(drawing.sdl());
    for (const Vec2 at : {Vec2{50, 350}, Vec2{50, 395}, Vec2{10, 395}}) {
        EXPECT_TRUE(near(shown.at(at), kBlue)) << "at (" << at.x << ", " << at.y << ")";
    }
    EXPECT_TRUE(near(shown.at(Vec2{50, 5}), kRed));
}

TEST(SdlRenderer, TheFadeDarkensTheBackdropInTheBarsToo) {
    SdlDrawing drawing({300, 200});
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Sprite> backdrop = engine::Sprite::create("quad.png");
    backdrop->setPosition(25, 50);
    backdrop->setScale(12.5f, 25);
    backdrop->setBackdrop(true);
    scene->addChild(backdrop);
    engine::director().runWithScene(scene);
    engine::sdl::SdlRenderer& renderer = drawing.renderer();
    renderer.beginFrame(engine::director().frameGeometry());
    scene->visit(renderer, engine::AffineTransform::identity());
    renderer.fillView({0, 0, 0, 255});
    renderer.endFrame();
    const desktop_tests::Pixels pixels(drawing.sdl());
    for (const Vec2 at : {Vec2{5, 50}, Vec2{150, 100}, Vec2{295, 150}}) {
        EXPECT_TRUE(near(pixels.at(at), {0, 0, 0, 255})) << "at (" << at.x << ", " << at.y << ")";
    }
}

// An opaque picture far larger than the output, over the whole view, hides what was drawn in the
// view before it, but not the backdrop continued into the bars, nor the fade drawn over them,
// though they come after another such picture (and so are held with it).
TEST(SdlRenderer, APictureOverTheWholeViewLeavesTheBarsAsDrawn) {
    SdlDrawing drawing({300, 200});
    engine::RefPtr<engine::Sprite> backdrop = engine::Sprite::create("quad.png");
    backdrop->setPosition(25, 50);
    backdrop->setScale(12.5f, 25);
    backdrop->setBackdrop(true);
    engine::RefPtr<engine::Sprite> cover = engine::Sprite::create("quad.png");
    cover->setPosition(25, 50);
    cover->setScale(100, 100);
    engine::RefPtr<engine::Sprite> under = engine::Sprite::create("quad.png");
    under->setPosition(25, 50);
    under->setScale(60, 60);
    engine::sdl::SdlRenderer& renderer = drawing.renderer();
    const auto drawFrame = [&](bool withBackdrop, std::optional<engine::Color4B> fade) {
        renderer.beginFrame(engine::director().frameGeometry());
        if (withBackdrop) {
            under->visit(renderer, engine::AffineTransform::identity());
            backdrop->visit(renderer, engine::AffineTransform::identity());
        }
        if (fade) {
            renderer.fillView(*fade);
        }
        cover->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        return desktop_tests::Pixels(drawing.sdl());
    };
    const std::vector<Vec2> inView{{120, 50}, {180, 150}};
    const desktop_tests::Pixels alone = drawFrame(false, std::nullopt);
    const desktop_tests::Pixels over = drawFrame(true, std::nullopt);
    EXPECT_TRUE(near(over.at({5, 50}), kGreen));
    EXPECT_TRUE(near(over.at({295, 50}), kRed));
    const desktop_tests::Pixels faded = drawFrame(true, engine::Color4B{0, 0, 0, 255});
    EXPECT_TRUE(near(faded.at({5, 50}), {0, 0, 0, 255}));
    for (const Vec2 at : inView) {
        EXPECT_TRUE(near(over.at(at), alone.at(at))) << "at (" << at.x << ", " << at.y << ")";
        EXPECT_TRUE(near(faded.at(at), alone.at(at))) << "at (" << at.x << ", " << at.y << ")";
    }
}

struct BlendCase {
    const char* name;
    engine::BlendMode blend;
    SDL_Color expected;  // green at half alpha over the red fade
};

void PrintTo(const BlendCase& c, std::ostream* out) {
    *out << c.name;
}

class ParticleBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(ParticleBlend, ABatchLandsAtItsDesignPositionAndBlends) {
    SdlDrawing drawing(kViewPixels);
    const auto white = engine::Engine::get().textures().white();
    const engine::Color4B green{0, 255, 0, 128};
    const engine::ColoredVertex quad[4] = {{{10, 10}, {0, 1}, green},
                                           {{20, 10}, {1, 1}, green},
                                           {{20, 20}, {1, 0}, green},
                                           {{10, 20}, {0, 0}, green}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    engine::sdl::SdlRenderer& renderer = drawing.renderer();
    renderer.beginFrame(engine::director().frameGeometry());
    renderer.fillView({255, 0, 0, 255});
    renderer.drawTriangles(*white, quad, indices, GetParam().blend);
    renderer.endFrame();
    const desktop_tests::Pixels pixels(drawing.sdl());
    EXPECT_TRUE(near(pixels.at(drawing.toCanvas({15, 15})), GetParam().expected));
    EXPECT_TRUE(near(pixels.at(drawing.toCanvas({15, 25})), kRed));  // above the batch: y is up
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ParticleBlend,
    ::testing::Values(BlendCase{"Alpha", engine::BlendMode::Alpha, {127, 128, 0, 255}},
                      BlendCase{"Additive", engine::BlendMode::Additive, {255, 128, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
