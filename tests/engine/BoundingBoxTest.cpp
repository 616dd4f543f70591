#include <bit>
#include <cstdint>
#include <random>

#include "engine/Node.h"
#include "tests/engine/EngineFixture.h"

namespace {

// An unturned node's box, found from two corners, is the box all four corners give, to the
// bit: hit tests and the state dump read it. Scales of either sign and zero (a box scaled
// away), anchors inside and outside the content, positions near and far.
class BoundingBoxTest : public EngineTest {};

TEST_F(BoundingBoxTest, AnUnturnedBoxIsTheFourCornersBox) {
    constexpr std::uint32_t kSeed = 2025;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> position(-5000.0f, 5000.0f);
    std::uniform_real_distribution<float> scale(-3.0f, 3.0f);
    std::uniform_real_distribution<float> anchor(-1.0f, 2.0f);
    std::uniform_int_distribution<int> side(0, 4096);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    for (int i = 0; i < 100000; ++i) {
        node->setPosition(i % 7 == 0 ? 0.0f : position(random), position(random));
        node->setScale(i % 5 == 0 ? 0.0f : scale(random), i % 11 == 0 ? -0.0f : scale(random));
        node->setAnchorPoint({i % 3 == 0 ? 0.5f : anchor(random), anchor(random)});
        node->setContentSize({static_cast<float>(side(random)), static_cast<float>(side(random))});
        const engine::Rect fast = node->boundingBox();
        const engine::Rect full =
            node->nodeToParentTransform().applyToRect({{0, 0}, node->contentSize()});
        ASSERT_EQ(fast.origin, full.origin) << "seed " << kSeed << ", draw " << i;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(fast.size), std::bit_cast<std::uint64_t>(full.size))
            << "seed " << kSeed << ", draw " << i;
    }
}

}  // namespace
