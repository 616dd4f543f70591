/*
 * Tests two linked rules: a screen's declared list covers the pictures it loads for its first
 * frame, and switchScene stays on the current screen while a picture of the next one is still
 * arriving. A loader wrapped around the headless one records the files read and reports chosen
 * files as still on their way. The fixture puts it into an engine and steps the main loop by hand,
 * so the tests control both time and arrivals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "app/GameState.h"
#include "desktop/GameStartup.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/GLView.h"
#include "engine/platform/headless/HeadlessBackends.h"
#include "shell/AppDelegate.h"
#include "shell/SceneCatalog.h"
#include "tests/support/ForwardingImageLoader.h"

// Each screen's declared first pictures, and a screen change that waits for pictures still
// arriving, as in a browser that streams them in behind the title.
namespace {

constexpr float kFrame = 1.0f / 60;

// The headless loader, recording which files were asked for, with some files still on their way.
class StreamingLoader final : public test_support::ForwardingImageLoader {
  public:
    using ForwardingImageLoader::ForwardingImageLoader;

    engine::LoadedPicture loadFile(const std::string& path, std::uint64_t roomPixels) override {
        // Files are kept by bare name to match the declared lists: assets/bg.png becomes bg.png.
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
        // kept.
        loaded.insert(path.substr(path.find_last_of('/') + 1));
        return ForwardingImageLoader::loadFile(path, roomPixels);
    }
    bool isArriving(const std::string& path, std::uint64_t /*roomPixels*/) const override {
        return arriving.contains(path.substr(path.find_last_of('/') + 1));
    }

    std::set<std::string> loaded;
    std::set<std::string> arriving;
};

// loader_ must stay declared before engine_: building engine_ calls backends(), which sets
// loader_, and a nullptr initializer running later would wipe it. The destructor shuts the
// director down while the engine still exists.
class StreamedGame : public ::testing::Test {
  protected:
    StreamedGame() : engine_(backends()) {
        game::resetGameState();
        engine::Application::install(std::make_unique<AppDelegate>());
        auto view = std::make_unique<engine::GLView>("test", engine::Size{768, 1024});
        view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
        engine::director().setView(std::move(view));
    }
    ~StreamedGame() override { engine::director().shutdown(); }

    engine::Backends backends() {
        engine::Backends made =
            engine::headless::makeBackends(driver::assetsDirFor(driver::Options{}), {});
        auto loader = std::make_unique<StreamingLoader>(std::move(made.images));
        // The raw pointer is taken before ownership moves on to the backends, so tests can still
        // reach the loader.
        loader_ = loader.get();
        made.images = std::move(loader);
        return made;
    }

    // Runs one frame, so loaded then holds what the first frame needed. The name must be in the
    // catalogue, as an unknown one gives an empty factory.
    void start(const std::string& screen) {
        engine::director().runWithScene(game::sceneFactoryNamed(screen)());
        engine::director().mainLoop(kFrame);
    }
    void play(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine::director().mainLoop(kFrame);
        }
    }
    std::string running() const { return engine::director().runningScene()->name(); }

    StreamingLoader* loader_ = nullptr;
    engine::Engine engine_;
};

// chosenSet points to the flag of the picture set a level is drawn with; it is null for a screen
// tested without one.
struct Screen {
    const char* name;
    std::int32_t* chosenSet;
};

class FirstPictures : public StreamedGame, public ::testing::WithParamInterface<Screen> {};

TEST_P(FirstPictures, NameEveryPictureTheScreenDrawsOnItsFirstFrame) {
    if (GetParam().chosenSet) {
        // Cleared first, so that VEGETABLE doesn't stay chosen beside another set; in the row that
        // chooses VEGETABLE itself the next line puts it back to 1.
        VEGETABLE = 0;
        *GetParam().chosenSet = 1;
    }
    const std::vector<std::string> declared = game::firstPicturesOf(GetParam().name);
    start(GetParam().name);
    // Checks one direction: a file loaded but not declared fails, while a declared file that isn't
    // loaded passes.
    for (const std::string& file : loader_->loaded) {
        EXPECT_NE(std::find(declared.begin(), declared.end(), file), declared.end())
            << GetParam().name << " draws " << file << " without declaring it";
    }
    EXPECT_EQ(std::set<std::string>(declared.begin(), declared.end()).size(), declared.size())
        << "each picture once";
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstPictures,
                         ::testing::Values(Screen{"HelloWorld", nullptr},
                                           Screen{"Level_Screen", nullptr},
                                           Screen{"Level_1", &VEGETABLE}, Screen{"Level_1", &TOY},
                                           Screen{"Level_2", &FRUIT}, Screen{"Level_3", &CHOCOLATE},
                                           Screen{"Level_3", &FOOD}),
                         [](const auto& info) {
                             // Level_1 and Level_3 appear twice and gtest needs distinct names, so
                             // the index is added, as in Level_1_2 and Level_1_3.
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

TEST(FirstPicturesOf, TheTitleDeclaresExactlyWhatItDrawsAndAnUnknownScreenNothing) {
    EXPECT_EQ(
        game::firstPicturesOf("HelloWorld"),
        (std::vector<std::string>{"main_bg.png", "kids.png", "play.png", "particle_star.png"}));
    EXPECT_TRUE(game::firstPicturesOf("NoSuchScreen").empty());
}

TEST(FirstPicturesOf, ABoardFollowsThePictureSetChosenNow) {
    game::resetGameState();
    VEGETABLE = 0;
    TOY = 1;
    const std::vector<std::string> pictures = game::firstPicturesOf("Level_1");
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "toy_09.png"), pictures.end());
    EXPECT_EQ(std::find(pictures.begin(), pictures.end(), "fruit_09.png"), pictures.end());
    // The flags are global and this test has no fixture, so it resets them for the tests that
    // follow.
    game::resetGameState();
}

TEST_F(StreamedGame, AChangeWaitsOnTheScreenBeforeUntilThePicturesAreInThenGoesAhead) {
    start("HelloWorld");
    loader_->arriving = {"bg.png", "next.png"};
    game::switchScene(engine_, "Level_Screen");
    play(2.0f);
    EXPECT_EQ(running(), "HelloWorld");
    EXPECT_FALSE(loader_->loaded.contains("bg.png")) << "nothing of the next screen is read yet";
    // One of the two pictures is in, yet the wait must go on for the other.
    loader_->arriving = {"next.png"};
    play(1.0f);
    EXPECT_EQ(running(), "HelloWorld");
    loader_->arriving.clear();
    play(1.0f);
    EXPECT_EQ(running(), "Level_Screen");
}

TEST_F(StreamedGame, TheLatestRequestWinsOverAWaitingOne) {
    start("Level_Screen");
    loader_->arriving = {"L1_bg.png"};
    game::switchScene(engine_, "Level_1");
    play(0.5f);
    game::switchScene(engine_, "HelloWorld");
    play(1.0f);
    EXPECT_EQ(running(), "HelloWorld");
    // Letting the picture in now must not bring Level_1 up after all.
    loader_->arriving.clear();
    play(1.0f);
    EXPECT_EQ(running(), "HelloWorld") << "the wait ended with the screen it waited on";
}

TEST_F(StreamedGame, WithEveryPictureInAChangeStartsAtOnce) {
    start("HelloWorld");
    game::switchScene(engine_, "Level_Screen");
    // No file is held back, so 0.6 seconds has to cover the whole change.
    play(0.6f);
    EXPECT_EQ(running(), "Level_Screen");
}

}  // namespace
