/*
 * Turns a seed into driver steps that fit the game as it stands. Each call to next picks a kind of
 * step from a weighted table, one for the foreground and one for the background, and then aims
 * touches by reading the running scene: at a sprite's box, at the partner of an open card, or
 * anywhere. All choices draw from one generator state, so adding, dropping or reordering a draw
 * changes everything a seed gives from there on.
 */
#include "tests/reliability/MonkeyEvents.h"

#include <array>
#include <vector>

#include "app/GameLayer.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "tests/reliability/LevelView.h"

namespace reliability {
namespace {

// How often each kind of step comes, out of the sum of the weights.
enum class Kind {
    TapSprite,
    TapCard,
    TapAnywhere,
    Down,
    Move,
    Up,
    Cancel,
    BackKey,
    OtherKey,
    FocusKey,
    Background,
    Foreground,
    Wait
};
struct Weighted {
    Kind kind;
    int weight;
};
// The weights add up to 277, so about 29 steps in 100 tap a card and about one in 92 goes to the
// background. Foreground is left out, as the game is already there.
constexpr std::array kForegroundMix = {
    Weighted{Kind::TapSprite, 60}, Weighted{Kind::TapCard, 80},   Weighted{Kind::TapAnywhere, 16},
    Weighted{Kind::Down, 10},      Weighted{Kind::Move, 12},      Weighted{Kind::Up, 10},
    Weighted{Kind::Cancel, 4},     Weighted{Kind::BackKey, 4},    Weighted{Kind::OtherKey, 2},
    Weighted{Kind::FocusKey, 16},  Weighted{Kind::Background, 3}, Weighted{Kind::Wait, 60},
};
// In the background: mostly the way back and waits, and now and then a touch that a window
// may still deliver while it is hidden.
constexpr std::array kBackgroundMix = {
    Weighted{Kind::Foreground, 50}, Weighted{Kind::Wait, 35},      Weighted{Kind::TapSprite, 4},
    Weighted{Kind::TapCard, 3},     Weighted{Kind::Down, 1},       Weighted{Kind::Move, 1},
    Weighted{Kind::Up, 1},          Weighted{Kind::Background, 5},
};
constexpr engine::FocusCommand kFocusCommands[] = {
    engine::FocusCommand::Left, engine::FocusCommand::Right, engine::FocusCommand::Up,
    engine::FocusCommand::Down, engine::FocusCommand::Activate};
// Taps off the screen reach this far past each edge, in design units.
constexpr float kOffScreen = 200;
constexpr int kLargestKeyCode = 300;

driver::KeyStep keyStep(int code) {
    driver::KeyStep step{};
    step.code = code;
    return step;
}

}  // namespace

MonkeyEvents::MonkeyEvents(std::uint64_t seed) : state_(seed) {}

// Steps the state first and returns a scrambled copy of it, so the state itself stays a plain
// counter. The unsigned arithmetic wraps around by definition, which makes any seed valid, 0
// included.
std::uint64_t MonkeyEvents::nextBits() {
    // splitmix64: fixed on every platform, unlike the standard distributions.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t MonkeyEvents::below(std::uint64_t n) {
    // n must not be 0. The remainder favours small values slightly, which does not show for an n
    // this far below 2^64.
    return nextBits() % n;
}

float MonkeyEvents::between(float low, float high) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1). A
    // unit of 0.5 between -200 and 1000 gives 400.
    const double unit = static_cast<double>(nextBits() >> 11) / static_cast<double>(1ull << 53);
    return static_cast<float>(low + (high - low) * unit);
}

engine::Vec2 MonkeyEvents::anywhere() {
    const engine::Size visible = engine::director().visibleSize();
    // The braces fix the order of the draws: x comes before y on every compiler, which function
    // arguments would not promise.
    return {between(-kOffScreen, visible.width + kOffScreen),
            between(-kOffScreen, visible.height + kOffScreen)};
}

engine::Vec2 MonkeyEvents::onSomeSprite(const engine::Scene* running) {
    const game::GameLayer* screen = game::screenOf(running);
    std::vector<engine::Rect> boxes;
    // Only direct children of the layer count, and hidden sprites are candidates too. With no
    // screen or no sprites the list stays empty and the tap goes anywhere.
    if (screen) {
        for (const auto& child : screen->children()) {
            if (dynamic_cast<const engine::Sprite*>(child.get())) {
                boxes.push_back(child->boundingBox());
            }
        }
    }
    if (boxes.empty()) {
        return anywhere();
    }
    // The layer sits at the origin unscaled, so its space is the design space of the script.
    const engine::Rect box = boxes[below(boxes.size())];
    return {between(box.minX(), box.maxX()), between(box.minY(), box.maxY())};
}

std::optional<engine::Vec2> MonkeyEvents::onCard(const engine::Scene* running) {
    const auto level = levelViewOf(game::screenOf(running));
    if (!level) {
        return std::nullopt;
    }
    const int cards = 2 * level->pairs;
    for (int k = 0; k < cards; ++k) {
        // The first open card decides. With 6 pairs, card 2 leads to card 8 and card 8 back to
        // card 2, so the tap aims at completing a pair.
        if (level->foodOpen[k] == 1) {
            const int partner = k < level->pairs ? k + level->pairs : k - level->pairs;
            return level->foodSprites[partner]->position();
        }
    }
    return level->foodSprites[below(static_cast<std::uint64_t>(cards))]->position();
}

driver::WaitFrames MonkeyEvents::someWait() {
    const std::uint64_t roll = below(100);
    // 70 in 100 waits last 1 to 30 frames, 25 last 31 to 120, and 5 last 121 to 400.
    if (roll < 70) {
        return {static_cast<long>(1 + below(30))};
    }
    if (roll < 95) {
        return {static_cast<long>(31 + below(90))};
    }
    return {static_cast<long>(121 + below(280))};
}

driver::ScriptStep MonkeyEvents::next(const engine::Scene* running, bool inBackground) {
    const auto pick = [this](const auto& mix) {
        int total = 0;
        for (const Weighted& w : mix) {
            total += w.weight;
        }
        // Walks the table, taking off each weight until the roll falls inside one. In the
        // background mix a roll of 60 passes Foreground (50), leaves 10 and lands on Wait (35).
        // The roll is below the total, so the loop finds an entry before it runs out.
        auto roll = static_cast<int>(below(static_cast<std::uint64_t>(total)));
        for (const Weighted& w : mix) {
            if (roll < w.weight) {
                return w.kind;
            }
            roll -= w.weight;
        }
        return Kind::Wait;
    };
    const Kind kind = inBackground ? pick(kBackgroundMix) : pick(kForegroundMix);
    using Touch = driver::TouchStep;
    const auto touch = [](Touch::Kind k, engine::Vec2 at) { return Touch{k, at.x, at.y}; };
    const auto loosePoint = [&] { return below(2) == 0 ? onSomeSprite(running) : anywhere(); };
    switch (kind) {
        case Kind::TapSprite:
            return touch(Touch::Kind::Tap, onSomeSprite(running));
        case Kind::TapCard:
            // The fallback point is worked out even when a card is found, so its draws are used up
            // either way. Making it lazy would change the stream of every seed.
            return touch(Touch::Kind::Tap, onCard(running).value_or(onSomeSprite(running)));
        case Kind::TapAnywhere:
            return touch(Touch::Kind::Tap, anywhere());
        case Kind::Down:
            return touch(Touch::Kind::Down, loosePoint());
        case Kind::Move:
            return touch(Touch::Kind::Move, loosePoint());
        case Kind::Up:
            return touch(Touch::Kind::Up, loosePoint());
        case Kind::Cancel:
            return driver::CancelTouch{};
        case Kind::BackKey:
            return keyStep(driver::kBackKeyCode);
        case Kind::OtherKey:
            // The + 1 makes the largest code itself possible, as below() excludes its bound.
            return keyStep(static_cast<int>(below(kLargestKeyCode + 1)));
        case Kind::FocusKey: {
            driver::KeyStep step{};
            step.focus = kFocusCommands[below(std::size(kFocusCommands))];
            return step;
        }
        case Kind::Background:
            return driver::Lifecycle{true};
        case Kind::Foreground:
            return driver::Lifecycle{false};
        case Kind::Wait:
            break;
    }
    return someWait();
}

}  // namespace reliability
