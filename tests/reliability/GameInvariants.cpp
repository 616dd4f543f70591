/*
 * Judges a running game from outside and reports the first broken rule as text. Output lines
 * arrive while a frame or an input step runs; they update the tally and a model of the sound
 * state, and a fault they show is stored until the next check collects it. A frame is wrapped in
 * beforeFrame and afterFrame, and an input step is followed by afterInput. Both checks return a
 * stored failure first, then count newly completed pairs, then test flags, input, sound and the
 * screen's own state. When the loop runs with no fade, afterFrame also weighs the engine's totals
 * against the running scene.
 */
#include "tests/reliability/GameInvariants.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/GameState.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleEmitter.h"
#include "scenes/menu/Level_Screen.h"
#include "tests/reliability/LevelView.h"

namespace reliability {
namespace {

// A 0.5 s fade is 30 frames; anything much longer is a fade that never ends.
constexpr long kLongestFadeFrames = 40;
// Opacity of both foodSprites of a completed pair; checkLevel also wants their boxSprites at 0
// before it takes the pair as shown completed.
constexpr std::uint8_t kCompletedPicture = 140;

template <class... Parts>
std::string say(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

const game::GameLayer* runningScreen() {
    return game::screenOf(engine::director().runningScene());
}

// Depth first and with the node itself included, so the totals taken by checkNothingLeftBehind
// count the scene too.
void walk(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
    visit(node);
    for (const auto& child : node.children()) {
        walk(*child, visit);
    }
}

std::size_t starEmitters(const engine::Node& layer) {
    return static_cast<std::size_t>(
        std::count_if(layer.children().begin(), layer.children().end(), [](const auto& child) {
            const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(child.get());
            return emitter && emitter->file() == "Star.plist";
        }));
}

// One touch should act on one control only: the tap targets a screen shows at rest must not
// overlap (edges count as inside, so touching edges overlap too). The board's cards, the home
// and sound buttons of a level; the level buttons, the carousel and its middle picture, and
// the home button of the level select screen.
std::optional<std::string> checkControlsApart(const game::GameLayer* screen) {
    std::vector<const engine::Sprite*> controls;
    if (const auto level = levelViewOf(screen)) {
        controls.assign(level->foodSprites.begin(), level->foodSprites.end());
        controls.push_back(level->homeButton);
        controls.push_back(level->soundButton);
    } else if (const auto* select = dynamic_cast<const Level_Screen*>(screen)) {
        controls.assign(select->levelButtons.begin(), select->levelButtons.end());
        controls.push_back(select->homeButton);
        controls.push_back(select->carouselNext);
        controls.push_back(select->carouselBack);
        controls.push_back(select->categoryThumbnails[select->categoryIndex]);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const engine::Rect a = controls[i]->boundingBox();
            const engine::Rect b = controls[j]->boundingBox();
            // Boxes overlap when each starts no later than the other ends, on both axes. With <=,
            // spans of 0 to 100 and 100 to 200 at the same height overlap. A box with no width is
            // passed over.
            if (a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() &&
                b.minY() <= a.maxY() && a.size.width > 0 && b.size.width > 0) {
                return say(screen->className(), ": the tap targets ", controls[i]->file(), " and ",
                           controls[j]->file(), " overlap, so one touch acts on both");
            }
        }
    }
    return std::nullopt;
}

}  // namespace

GameInvariants::GameInvariants(std::size_t textureBound) : textureBound_(textureBound) {}

std::optional<std::string> GameInvariants::takeFailure() {
    return std::exchange(failure_, std::nullopt);
}

// Has no verdict to return, so it keeps the first failure, with the offending line added, for the
// next afterFrame or afterInput.
void GameInvariants::onOutput(std::string_view channel, std::string_view line, bool inBackground) {
    const auto fail = [&](std::string why) {
        if (!failure_) {
            failure_ = std::move(why) + ": " + std::string(line);
        }
    };
    if (channel == "scene") {
        tally_.screensSeen.emplace(line);
        // The line is already in screensSeen, so a title that is the first screen gives size 1 and
        // is no return. After HelloWorld, Level_Screen, HelloWorld the size is 2 and one return is
        // counted.
        if (line == "HelloWorld" && tally_.screensSeen.size() > 1) {
            ++tally_.titleReturns;
        }
        if (startsWith(line, "Level_") && line != "Level_Screen") {
            ++tally_.levelsEntered;
        }
        return;
    }
    if (channel != "audio") {
        return;
    }
    // Pauses are allowed in the background; only lines that start or resume sound break the rule.
    const bool startsSound = startsWith(line, "playMusic") || startsWith(line, "resumeMusic") ||
                             startsWith(line, "playEffect") || startsWith(line, "resumeAllEffects");
    if (inBackground && startsSound) {
        fail("sound started while the game is in the background");
    }
    if (startsWith(line, "playMusic")) {
        music_ = Music::Playing;
    } else if (startsWith(line, "pauseMusic")) {
        // A pause or resume before the first playMusic leaves NotStarted alone. Taken as Paused it
        // would fail checkState while MUSIC is 1, and a resume taken as Playing would fail it
        // while MUSIC is 0.
        music_ = music_ == Music::NotStarted ? Music::NotStarted : Music::Paused;
    } else if (startsWith(line, "resumeMusic")) {
        music_ = music_ == Music::NotStarted ? Music::NotStarted : Music::Playing;
    } else if (startsWith(line, "pauseAllEffects")) {
        effectsPaused_ = true;
    } else if (startsWith(line, "resumeAllEffects")) {
        effectsPaused_ = false;
    } else if (startsWith(line, "playEffect ")) {
        if (MUSIC != 1) {
            fail("an effect played while MUSIC is 0");
        }
        const bool inLevel = levelViewOf(runningScreen()).has_value();
        if (startsWith(line, "playEffect Click.mp3") && !inLevel) {
            fail("a card click outside a level");
        }
        if (startsWith(line, "playEffect Complete.mp3")) {
            // Counted over the whole run, not per level, to match expectedCompleteSounds_ in
            // countCompletions.
            ++completeSounds_;
            if (!inLevel) {
                fail("a pair completed outside a level");
            }
        }
    }
}

// afterFrame counts completions on the screen held here, not on the one running afterwards. A
// screen that first runs during the frame is followed from the next check on.
void GameInvariants::beforeFrame() {
    heldThroughFrame_ = engine::RefPtr<const game::GameLayer>(runningScreen());
}

std::optional<std::string> GameInvariants::afterFrame(bool inBackground) {
    if (auto failure = takeFailure()) {
        return failure;
    }
    engine::Engine& engine = engine::Engine::get();
    engine::Director& director = engine.director();
    if (inBackground) {
        ++tally_.framesInBackground;
    }
    // Pairs are completed only by callbacks, so only in frames.
    auto counted = countCompletions(heldThroughFrame_.get(), true);
    // Must be released before checkNothingLeftBehind: this reference could keep a replaced screen
    // alive, and its nodes would count as left behind.
    heldThroughFrame_.reset();
    if (counted) {
        return counted;
    }
    // Frame 40 of a fade still passes and frame 41 fails. While the loop is stopped in mid-fade
    // the count neither grows nor resets, so it goes on from the same number afterwards.
    if (director.isAnimating() && director.isInTransition()) {
        if (++framesInFade_ > kLongestFadeFrames) {
            return say("a scene fade has run for ", framesInFade_, " frames");
        }
    } else if (!director.isInTransition()) {
        framesInFade_ = 0;
    }
    if (auto broken = checkState(inBackground)) {
        return broken;
    }
    // During a fade the outgoing scene may still be alive, so the totals can be compared only once
    // the fade has ended.
    if (director.isAnimating() && !director.isInTransition()) {
        return checkNothingLeftBehind();
    }
    return std::nullopt;
}

// No frame has run since the input, so a pair newly at 0 was completed by the touch itself, which
// countCompletions rejects.
std::optional<std::string> GameInvariants::afterInput(bool inBackground) {
    if (auto failure = takeFailure()) {
        return failure;
    }
    if (auto counted = countCompletions(runningScreen(), false)) {
        return counted;
    }
    return checkState(inBackground);
}

// Takes the pair states as they stand as the starting point, so only later changes count. On a
// screen that is no level, lastPairActive_ stays empty.
void GameInvariants::follow(const game::GameLayer* screen) {
    followed_ = screen;
    followedPresented_ = false;
    lastPairActive_.clear();
    if (const auto level = levelViewOf(screen)) {
        lastPairActive_.assign(level->pairActive.begin(), level->pairActive.end());
    }
}

std::optional<std::string> GameInvariants::countCompletions(const game::GameLayer* screen,
                                                            bool duringFrame) {
    if (screen != followed_) {
        // A screen that was never followed cannot have been played yet: input reaches only the
        // running screen, and a new one is followed from the first check that sees it.
        follow(screen);
        return checkControlsApart(screen);
    }
    const auto level = levelViewOf(screen);
    if (!level) {
        return std::nullopt;
    }
    long completed = 0;
    // Compares each pair with its last seen state: 1 to 0 is one completion, 0 to 1 is an error
    // because a found pair must stay found.
    for (int p = 0; p < level->pairs; ++p) {
        const int now = level->pairActive[p];
        if (lastPairActive_[p] == 0 && now != 0) {
            return say("pair ", p, " came back into play");
        }
        if (lastPairActive_[p] == 1 && now == 0) {
            ++completed;
        }
        lastPairActive_[p] = now;
    }
    if (completed > 0 && !duringFrame) {
        return std::string("a pair was completed by a touch instead of its callback");
    }
    tally_.pairsCompleted += completed;
    if (MUSIC == 1) {
        expectedCompleteSounds_ += completed;
    }
    // A frame that completes one pair with MUSIC at 1 must already have brought one Complete.mp3
    // line; a missing or doubled sound leaves the two totals apart.
    if (completeSounds_ != expectedCompleteSounds_) {
        return say("heard ", completeSounds_, " completion sounds for ", expectedCompleteSounds_,
                   " pairs completed with sound on");
    }
    // The panel can stay visible for many frames; the flag makes the level count once, until
    // follow clears it.
    if (level->popupPanel->isVisible() && !followedPresented_) {
        followedPresented_ = true;
        ++tally_.levelsCompleted;
    }
    return std::nullopt;
}

std::optional<std::string> GameInvariants::checkState(bool inBackground) {
    for (const game::GameFlag& flag : game::kGameFlags) {
        if (*flag.value != 0 && *flag.value != 1) {
            return say(flag.name, " holds ", *flag.value);
        }
    }
    engine::Engine& engine = engine::Engine::get();
    engine::Director& director = engine.director();
    // The two must be opposites, so equal values are the failure, and inBackground tells which way
    // round it is. The input test below works the same way.
    if (director.isAnimating() == inBackground) {
        return std::string(inBackground ? "the frame loop runs in the background"
                                        : "the frame loop is stopped in the foreground");
    }
    if (engine.events().isEnabled() == director.isInTransition()) {
        return std::string(director.isInTransition() ? "input is on during a scene fade"
                                                     : "input is off with no scene fade");
    }
    // Skipped in the background, where sound may be paused while MUSIC is still 1. Music that is
    // NotStarted passes, being neither paused nor playing.
    if (!inBackground) {
        if (MUSIC == 1 && (music_ == Music::Paused || effectsPaused_)) {
            return std::string("MUSIC is 1 but the music or the effects are paused");
        }
        if (MUSIC == 0 && music_ == Music::Playing) {
            return std::string("MUSIC is 0 but the music plays");
        }
    }
    const game::GameLayer* screen = runningScreen();
    if (!screen) {
        return std::string("no screen is running");
    }
    if (auto broken = checkLevel(*screen)) {
        return broken;
    }
    return checkLevelSelect(*screen);
}

std::optional<std::string> GameInvariants::checkLevel(const game::GameLayer& screen) {
    const auto level = levelViewOf(&screen);
    if (!level) {
        return std::nullopt;
    }
    const int cards = 2 * level->pairs;
    const bool unlocked = level->touchEnabled[0];
    int up = 0;
    int completed = 0;
    for (int k = 0; k < cards; ++k) {
        if (level->touchEnabled[k] != unlocked) {
            return say("touchEnabled differs at card ", k);
        }
        if (level->foodOpen[k] != 0 && level->foodOpen[k] != 1) {
            return say("foodOpen of card ", k, " is neither 0 nor 1");
        }
        up += level->foodOpen[k];
    }
    if (up > 2) {
        return say(up, " cards up in one turn");
    }
    bool completionPending = false;
    for (int p = 0; p < level->pairs; ++p) {
        const int active = level->pairActive[p];
        if (active != 0 && active != 1) {
            return say("pairActive of pair ", p, " is neither 0 nor 1");
        }
        const bool pending = screen.isScheduled(LevelView::completionCallback(p));
        completionPending = completionPending || pending;
        // The cards of pair p sit at p and p + pairs: with 3 pairs, pair 1 is cards 1 and 4. While
        // both are up the completion must be pending, so once it has run foodOpen may no longer
        // hold 1 for both.
        if (level->foodOpen[p] == 1 && level->foodOpen[p + level->pairs] == 1 && !pending) {
            return say("both cards of pair ", p, " are up but its completion is not pending");
        }
        // Four sprites have to agree; a pair shown only half completed is not dimmed and fails if
        // pairActive is already 0.
        const bool dimmed = level->foodSprites[p]->opacity() == kCompletedPicture &&
                            level->foodSprites[p + level->pairs]->opacity() == kCompletedPicture &&
                            level->boxSprites[p]->opacity() == 0 &&
                            level->boxSprites[p + level->pairs]->opacity() == 0;
        if ((active == 0) != dimmed) {
            return say(
                "pair ", p,
                active == 0 ? " is completed but not shown so" : " is shown completed but in play");
        }
        completed += active == 0 ? 1 : 0;
    }
    // Locked taps are fine while a pair's completion or ScaleIN is still scheduled; with neither,
    // the player would be stuck.
    if (!unlocked && !completionPending && !screen.isScheduled("ScaleIN")) {
        return std::string("card taps are locked with nothing pending to unlock them");
    }
    // Each completed pair has one star emitter per card, so 3 completed pairs need exactly 6.
    if (starEmitters(screen) != static_cast<std::size_t>(2 * completed)) {
        return say(starEmitters(screen), " star emitters for ", completed, " completed pairs");
    }
    if (level->popupPanel->isVisible() && completed != level->pairs) {
        return std::string("the level-complete panel shows before every pair is found");
    }
    if (engine::Engine::get().events().hasPausedListeners(&screen)) {
        return std::string("a level's listeners are paused");
    }
    return std::nullopt;
}

std::optional<std::string> GameInvariants::checkLevelSelect(const game::GameLayer& screen) {
    const auto* select = dynamic_cast<const Level_Screen*>(&screen);
    const bool paused = engine::Engine::get().events().hasPausedListeners(&screen);
    if (!select) {
        if (paused && !levelViewOf(&screen)) {
            return std::string(screen.className()) + "'s listeners are paused";
        }
        return std::nullopt;
    }
    if (select->categoryIndex < 0 || select->categoryIndex >= Level_Screen::kCategoryCount) {
        return say("categoryIndex is ", select->categoryIndex);
    }
    const auto ticks = std::count_if(select->levelTicks.begin(), select->levelTicks.end(),
                                     [](const engine::Sprite* tick) { return tick->isVisible(); });
    if (ticks != 1) {
        return say(ticks, " level ticks are visible");
    }
    // Listeners may be paused here only while T_R is still scheduled.
    if (paused && !select->isScheduled("T_R")) {
        return std::string("the level select screen's listeners stay paused after T_R has run");
    }
    return std::nullopt;
}

// Compares engine-wide totals with a walk of the running scene; a surplus belongs to something
// outside it, such as a callback of a screen that is gone. Needs a running scene, which checkState
// has established by finding a screen.
std::optional<std::string> GameInvariants::checkNothingLeftBehind() {
    engine::Engine& engine = engine::Engine::get();
    const engine::Scene* scene = engine.director().runningScene();
    std::size_t nodes = 0;
    std::size_t pending = 0;
    std::size_t actions = 0;
    walk(*scene, [&](const engine::Node& node) {
        ++nodes;
        pending += node.pendingCallbacks().size();
        actions += node.runningActionCount();
    });
    if (engine.liveNodes() != nodes) {
        return say(engine.liveNodes(), " nodes alive but the running scene has ", nodes);
    }
    if (engine.scheduler().pendingCount() != pending) {
        return say(engine.scheduler().pendingCount(),
                   " callbacks pending but the running scene has ", pending);
    }
    if (engine.actions().totalCount() != actions) {
        return say(engine.actions().totalCount(), " actions running but the running scene has ",
                   actions);
    }
    // Each kind of screen registers the same listeners every time it is built.
    const std::string screenClass = game::screenOf(scene)->className();
    const std::size_t listeners = engine.events().listenerCount();
    // emplace leaves an existing entry alone and returns it, so the first visit stores the count
    // and later ones read it back. If the first Level_1 had 9 listeners, a later one with 10
    // fails.
    const std::size_t expected = listenersByScreen_.emplace(screenClass, listeners).first->second;
    if (listeners != expected) {
        return say(listeners, " listeners registered on ", screenClass, ", which had ", expected,
                   " the first time");
    }
    if (engine.textures().size() > textureBound_) {
        return say(engine.textures().size(), " pictures cached, more than the ", textureBound_,
                   " there can be");
    }
    if (screenClass == "HelloWorld") {
        const TitleBaseline now{nodes, pending, listeners};
        // Set once and never moved, so slow growth over many returns is not taken as the new
        // normal. The comparison is made on every settled title frame, so the counts must also
        // hold steady while the title shows.
        if (!titleBaseline_) {
            titleBaseline_ = now;
        }
        if (now.nodes != titleBaseline_->nodes || now.pending != titleBaseline_->pending ||
            now.listeners != titleBaseline_->listeners) {
            return say("back on the title: ", nodes, " nodes and ", pending,
                       " callbacks pending against ", titleBaseline_->nodes, " and ",
                       titleBaseline_->pending, " the first time");
        }
        tally_.titleNodes = nodes;
        tally_.titleTextures = engine.textures().size();
    }
    return std::nullopt;
}

}  // namespace reliability
