#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"
#include "scenes/menu/Level_Screen.h"
#include "tests/reliability/GameHarness.h"
#include "tests/reliability/GameInvariants.h"
#include "tests/reliability/LevelView.h"

namespace reliability {

// Plays the headless game the way a careful child would, through the screens' own sprites, with
// the game's invariants checked after every step and frame. Every move returns false once
// something went wrong; failure() then tells what, and later moves do nothing.
class GamePlayer {
  public:
    // driverArguments: driver options besides --headless. extraSink (may be empty) hears every
    // output line too.
    explicit GamePlayer(const std::vector<std::string>& driverArguments, OutputSink extraSink = {});

    bool frames(long count);
    // Called after every frame the player runs (may be empty).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    bool tapAt(engine::Vec2 designPoint);
    // Taps the sprite's position, which is the middle of its picture, or the sprite itself when
    // its picture is missing.
    bool tap(const engine::Sprite* sprite);
    bool key(int code);
    bool lifecycle(bool toBackground);
    bool waitForScreen(std::string_view className, long maxFrames = 120);

    // Whole moves: title → level select; on the level select screen, open level 0…2 with
    // category 0…4 (thumbnail order); in a level, find every pair, wait for the panel and take
    // the next button back to the level select screen; from there, home to the title.
    bool playFromTitle();
    bool openLevel(int level, int category);
    bool completeLevel();
    bool toggleSound();
    bool goHome();
    // From the title: every level and every picture category, the sound switch and a trip to
    // the background in the first level, then the back key to the title.
    bool playWholeSession();

    const game::GameLayer* screen() const;
    std::optional<LevelView> level() const { return levelViewOf(screen()); }
    const Level_Screen* levelSelect() const;
    GameHarness& game() { return *game_; }
    const GameInvariants& invariants() const { return invariants_; }
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    bool fail(std::string why);
    bool check(std::optional<std::string> broken);

    GameInvariants invariants_;
    OutputSink extraSink_;
    std::function<void()> frameObserver_;
    std::optional<std::string> failure_;
    std::unique_ptr<GameHarness> game_;
};

}  // namespace reliability
