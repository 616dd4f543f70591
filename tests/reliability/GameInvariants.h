#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameLayer.h"
#include "engine/Engine.h"

namespace reliability {

// What a run went through, for reports and for tests that want it to have got somewhere.
struct GameTally {
    std::set<std::string> screensSeen;
    long levelsEntered = 0;
    long pairsCompleted = 0;
    long levelsCompleted = 0;
    long titleReturns = 0;
    long framesInBackground = 0;
    std::size_t titleNodes = 0;
    std::size_t titleTextures = 0;
};

// The rules the game must keep whatever the player does, checked from outside after every input
// step and every frame: game flags, the board's turn rules, pair completion, sound against the
// sound switch, input never left off, and nothing left behind by a screen that is gone.
class GameInvariants {
  public:
    // textureBound: the most pictures the cache may ever hold (the asset files and a few more).
    explicit GameInvariants(std::size_t textureBound);

    // Every output line of the game, as it happens.
    void onOutput(std::string_view channel, std::string_view text, bool inBackground);
    // Around each frame: the running level is held through the frame so that the pairs it
    // completed can still be counted after a fade has released it.
    void beforeFrame();
    std::optional<std::string> afterFrame(bool inBackground);
    std::optional<std::string> afterInput(bool inBackground);

    const GameTally& tally() const { return tally_; }

  private:
    enum class Music { NotStarted, Playing, Paused };

    std::optional<std::string> checkState(bool inBackground);
    std::optional<std::string> checkLevel(const game::GameLayer& screen);
    std::optional<std::string> checkLevelSelect(const game::GameLayer& screen);
    std::optional<std::string> checkNothingLeftBehind();
    std::optional<std::string> countCompletions(const game::GameLayer* screen, bool duringFrame);
    void follow(const game::GameLayer* screen);
    std::optional<std::string> takeFailure();

    std::size_t textureBound_;
    GameTally tally_;
    std::optional<std::string> failure_;
    Music music_ = Music::NotStarted;
    bool effectsPaused_ = false;
    long completeSounds_ = 0;
    long expectedCompleteSounds_ = 0;
    long framesInFade_ = 0;
    // The level being followed: its pair states as last seen, and whether it was presented.
    const game::GameLayer* followed_ = nullptr;
    std::vector<int> lastPairActive_;
    bool followedPresented_ = false;
    engine::RefPtr<const game::GameLayer> heldThroughFrame_;
    struct TitleBaseline {
        std::size_t nodes;
        std::size_t pending;
        std::size_t listeners;
    };
    std::optional<TitleBaseline> titleBaseline_;
    std::map<std::string, std::size_t> listenersByScreen_;
};

}  // namespace reliability
