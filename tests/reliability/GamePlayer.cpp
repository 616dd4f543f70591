/*
 * Drives the headless game through taps, keys, lifecycle steps and frames, with the invariants
 * checked after each. The first failure is stored, and from then on these small moves do nothing
 * and return false, so the larger moves can chain them with && and stop where something went
 * wrong. The larger moves take their targets from the running screen's own sprites and use
 * waitForScreen to let a fade end before tapping, because input is off during a fade.
 */
#include "tests/reliability/GamePlayer.h"

#include "desktop/GameStartup.h"
#include "engine/Director.h"
#include "scenes/menu/HelloWorld.h"

namespace reliability {
namespace {

// A fade is 30 frames and a carousel slide 30; these leave room for a frame either way.
constexpr long kSlideFrames = 32;
// The completion callback runs 0.5 s after the second card.
constexpr long kTurnFrames = 31;
// Level check 1.0 s after the last pair, presentation 0.5 s later, slide 0.7 s.
constexpr long kPresentationFrames = 200;

}  // namespace

// invariants_ needs the assets directory before the body runs, hence the separate parse for it. On
// a parse error game_ stays null, and the stored failure keeps the small moves from touching it.
GamePlayer::GamePlayer(const std::vector<std::string>& driverArguments, OutputSink extraSink)
    : invariants_(textureBoundFor(driver::assetsDirFor(headlessOptions(driverArguments).options))),
      extraSink_(std::move(extraSink)) {
    const driver::ParsedOptions parsed = headlessOptions(driverArguments);
    if (!parsed.error.empty()) {
        fail("driver options: " + parsed.error);
        return;
    }
    // Output can come while GameHarness is still being built and game_ is null; it then counts as
    // foreground. game_ is declared last, so it is destroyed first, while the members the sink
    // uses still exist.
    game_ = std::make_unique<GameHarness>(
        parsed.options, [this](std::string_view channel, std::string_view text) {
            invariants_.onOutput(channel, text, game_ && game_->inBackground());
            if (extraSink_) {
                extraSink_(channel, text);
            }
        });
    check(invariants_.afterInput(false));
}

bool GamePlayer::fail(std::string why) {
    if (!failure_) {
        failure_ = std::move(why);
    }
    return false;
}

bool GamePlayer::check(std::optional<std::string> broken) {
    return broken ? fail(*broken) : !failure_;
}

// Stops after the first frame that breaks a rule; the observer still sees that frame, as it is
// called after the check.
bool GamePlayer::frames(long count) {
    for (long i = 0; i < count && !failure_; ++i) {
        invariants_.beforeFrame();
        game_->frame();
        check(invariants_.afterFrame(game_->inBackground()));
        if (frameObserver_) {
            frameObserver_();
        }
    }
    return !failure_;
}

bool GamePlayer::tapAt(engine::Vec2 designPoint) {
    if (failure_) {
        return false;
    }
    game_->run(driver::TouchStep{driver::TouchStep::Kind::Tap, designPoint.x, designPoint.y});
    return check(invariants_.afterInput(game_->inBackground()));
}

bool GamePlayer::tap(const engine::Sprite* sprite) {
    if (!sprite) {
        return fail("asked to tap a sprite that is not there");
    }
    return tapAt(sprite->position());
}

bool GamePlayer::key(int code) {
    if (failure_) {
        return false;
    }
    driver::KeyStep step{};
    step.code = code;
    game_->run(step);
    return check(invariants_.afterInput(game_->inBackground()));
}

bool GamePlayer::lifecycle(bool toBackground) {
    if (failure_) {
        return false;
    }
    game_->run(driver::Lifecycle{toBackground});
    return check(invariants_.afterInput(game_->inBackground()));
}

const game::GameLayer* GamePlayer::screen() const {
    return game_ ? game::screenOf(game_->engine().director().runningScene()) : nullptr;
}

const Level_Screen* GamePlayer::levelSelect() const {
    return dynamic_cast<const Level_Screen*>(screen());
}

// Looks before running a frame, so a screen already at rest costs none. After an earlier failure
// the loop is skipped and fail keeps the older reason.
bool GamePlayer::waitForScreen(std::string_view className, long maxFrames) {
    for (long i = 0; i <= maxFrames && !failure_; ++i) {
        const engine::Director& director = game_->engine().director();
        if (screen() && screen()->className() == className && !director.isInTransition()) {
            return true;
        }
        frames(1);
    }
    return fail("waited " + std::to_string(maxFrames) + " frames for " + std::string(className) +
                (screen() ? std::string(" on ") + screen()->className() : std::string()));
}

bool GamePlayer::playFromTitle() {
    if (!waitForScreen("HelloWorld")) {
        return false;
    }
    const auto* title = dynamic_cast<const HelloWorld*>(screen());
    return title && tap(title->playButton) && waitForScreen("Level_Screen");
}

bool GamePlayer::openLevel(int level, int category) {
    if (!waitForScreen("Level_Screen")) {
        return false;
    }
    if (!tap(levelSelect()->levelButtons.at(level))) {
        return false;
    }
    // The carousel is moved forward only, so category must not be below the current categoryIndex.
    // Going from 0 to 2 takes two taps, each with 32 frames for its slide.
    while (levelSelect()->categoryIndex < category) {
        if (!tap(levelSelect()->carouselNext) || !frames(kSlideFrames)) {
            return false;
        }
    }
    const std::string levelClass = "Level_" + std::to_string(level + 1);
    return tap(levelSelect()->categoryThumbnails.at(category)) && waitForScreen(levelClass);
}

bool GamePlayer::completeLevel() {
    const auto board = level();
    if (!board) {
        return fail("not in a level");
    }
    for (int p = 0; p < board->pairs; ++p) {
        // The 31 frames cover the 0.5 s callback, which is 30 frames, before pairActive is read
        // and the next pair is tapped.
        if (!tap(board->foodSprites[p]) || !tap(board->foodSprites[p + board->pairs]) ||
            !frames(kTurnFrames)) {
            return false;
        }
        if (level()->pairActive[p] != 0) {
            return fail("pair " + std::to_string(p) + " was not completed");
        }
    }
    for (long i = 0; i < kPresentationFrames; ++i) {
        if (!frames(1)) {
            return false;
        }
        // Both conditions are needed: a button with no actions may not have begun its slide, and a
        // visible panel may still be moving. The waits add up to 60 + 30 + 42 = 132 frames, within
        // the 200 tried.
        if (board->popupPanel->isVisible() && board->nextButton->runningActionCount() == 0) {
            return tap(board->nextButton) && waitForScreen("Level_Screen");
        }
    }
    return fail("the level-complete panel never came to rest");
}

bool GamePlayer::toggleSound() {
    const auto board = level();
    return board ? tap(board->soundButton) : fail("not in a level");
}

bool GamePlayer::goHome() {
    return waitForScreen("Level_Screen") && tap(levelSelect()->homeButton) &&
           waitForScreen("HelloWorld");
}

bool GamePlayer::playWholeSession() {
    const int levelAndCategory[][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}};
    bool going = playFromTitle();
    for (const auto& [level, category] : levelAndCategory) {
        going = going && openLevel(level, category);
        if (level == 0) {
            // Done on both visits to level 0. The background trip lies between two presses of the
            // sound switch, and the second press puts the sound back as it was.
            going = going && toggleSound() && lifecycle(true) && frames(10) && lifecycle(false) &&
                    toggleSound();
        }
        going = going && completeLevel();
    }
    // The 30 frames after the fade give the leftover checks a settled title to look at.
    return going && key(driver::kBackKeyCode) && waitForScreen("HelloWorld") && frames(30);
}

}  // namespace reliability
