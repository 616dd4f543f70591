/*
 * Checks what each level decides when a second card is touched, by calling the touch handler
 * directly on a level object. No frames are run, so the callbacks requested by a touch stay
 * pending and can be read as a list of names. The helpers are templates because the three levels
 * are separate classes that share the same member names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "scenes/levels/Level_1.h"
#include "scenes/levels/Level_2.h"
#include "scenes/levels/Level_3.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

namespace {

// A level on its own: a headless engine with the game's 768 × 1024 view and its pictures, so
// that cards have their real sizes.
class PairCheck : public ::testing::Test {
  protected:
    template <class Level>
    static void touchCard(Level& level, int card) {
        // The position is read from the sprite, so the touch hits the card in whichever layout the
        // level has drawn. It is a design position and is converted to view coordinates for the
        // touch.
        engine::Touch touch(
            engine::director().view()->designToView(level.foodSprites[card]->position()));
        engine::Event event{engine::Event::Kind::Touch};
        EXPECT_TRUE(level.onTouchBegan(&touch, &event));
    }

    // Turns up every ordered pair of distinct cards on a fresh board: the second card requests
    // the completion of its pair when it is the first card's partner, and ScaleIN otherwise.
    template <class Level>
    static void secondCardDecides() {
        constexpr int n = Level::N;
        for (int first = 0; first < 2 * n; ++first) {
            for (int second = 0; second < 2 * n; ++second) {
                if (second == first) {
                    continue;
                }
                SCOPED_TRACE("cards " + std::to_string(first) + " then " + std::to_string(second));
                // Each combination needs its own level, since two touches leave the whole board
                // locked.
                const engine::RefPtr<Level> level = Level::create();
                ASSERT_TRUE(level);
                touchCard(*level, first);
                touchCard(*level, second);

                // Partners lie n apart. With n = 4, cards 1 and 5 both leave 1, and as the
                // callback names count from 1, Food_Complete_2 is expected.
                const bool partners = first % n == second % n;
                const std::vector<std::string> expected{
                    partners ? "Food_Complete_" + std::to_string(first % n + 1) : "ScaleIN"};
                std::vector<std::string> pending = level->pendingCallbacks();
                // HideBoxes is not part of the decision under test. Erasing does nothing if it is
                // not pending.
                std::erase(pending, "HideBoxes");
                EXPECT_EQ(pending, expected);
                for (int k = 0; k < 2 * n; ++k) {
                    // After a mismatch both cards already count as closed, although ScaleIN has
                    // yet to run. The lock covers untouched cards too.
                    const bool up = partners && (k == first || k == second);
                    EXPECT_EQ(level->foodOpen[k], up ? 1 : 0) << "card " << k;
                    EXPECT_FALSE(level->touchEnabled[k]) << "card " << k;
                }
            }
        }
    }

    // Declared before the engine, so it is constructed first and destroyed last, and covers the
    // engine's start and shutdown.
    testing_support::LogCapture log_;
    testing_support::HeadlessEngine headless_{LEVELS_TEST_ASSETS_DIR};
};

TEST_F(PairCheck, Level1) {
    secondCardDecides<Level_1>();
}
TEST_F(PairCheck, Level2) {
    secondCardDecides<Level_2>();
}
TEST_F(PairCheck, Level3) {
    secondCardDecides<Level_3>();
}

TEST_F(PairCheck, AThirdTouchWhileLockedTurnsNothingUpAndKeepsTheOneRequest) {
    const engine::RefPtr<Level_3> level = Level_3::create();
    ASSERT_TRUE(level);
    // Cards 2 and 10 are partners, since 10 % 8 = 2. The next two touches try a new card and one
    // that is already up; the handler still returns true for both, as touchCard expects.
    touchCard(*level, 2);
    touchCard(*level, 10);
    touchCard(*level, 5);
    touchCard(*level, 2);
    std::vector<std::string> pending = level->pendingCallbacks();
    std::erase(pending, "HideBoxes");
    EXPECT_EQ(pending, std::vector<std::string>{"Food_Complete_3"});
    EXPECT_EQ(level->foodOpen[5], 0);
    EXPECT_EQ(level->foodOpen[2], 1);
    EXPECT_EQ(level->foodOpen[10], 1);
}

}  // namespace
