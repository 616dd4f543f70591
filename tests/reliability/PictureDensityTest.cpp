// The 2x picture pack changes how sharp the game looks and nothing else: a whole session
// through every screen gives the same dumps, frame for frame, and the same output lines at
// both densities.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/StateDump.h"
#include "tests/reliability/GamePlayer.h"

namespace {

using reliability::GamePlayer;

struct Session {
    std::optional<std::string> failure;
    std::vector<std::string> dumps;   // one per frame
    std::vector<std::string> output;  // "<channel>: <text>"
    std::set<std::string> filesUsed;
};

// Every screen, every level and every picture category, both ways of the sound switch, the
// background and the back key.
Session playAtDensity(const std::string& density) {
    Session session;
    GamePlayer player(
        {"--density", density, "--random", "0,0,1,1,2,2,3,3,4,4"},
        [&](std::string_view channel, std::string_view text) {
            // The host's absence is told once per process, to the first session.
            if (channel != "log" || !text.starts_with("host: ")) {
                session.output.push_back(std::string(channel) + ": " + std::string(text));
            }
        });
    player.setFrameObserver(
        [&] { session.dumps.push_back(driver::dumpState(player.game().engine())); });
    player.playWholeSession();
    session.failure = player.failure();
    session.filesUsed = player.game().filesUsed();
    return session;
}

TEST(PictureDensity, AWholeSessionDumpsTheSameFrameForFrameAtBothDensities) {
    const Session single = playAtDensity("1");
    const Session twice = playAtDensity("2");
    ASSERT_FALSE(single.failure) << *single.failure;
    ASSERT_FALSE(twice.failure) << *twice.failure;

    ASSERT_EQ(twice.dumps.size(), single.dumps.size());
    for (std::size_t frame = 0; frame < single.dumps.size(); ++frame) {
        ASSERT_EQ(twice.dumps[frame], single.dumps[frame]) << "first difference at frame " << frame;
    }
    EXPECT_EQ(twice.output, single.output);

    // Not the same run twice: every picture really came from the 2x pack.
    long doublePictures = 0;
    for (const std::string& file : twice.filesUsed) {
        if (file.ends_with(".png")) {
            EXPECT_TRUE(file.starts_with("2x/")) << file;
            ++doublePictures;
        }
    }
    EXPECT_GT(doublePictures, 60);
}

}  // namespace
