// A whole session against a Java host activity that is no help: its methods throw, are missing
// or have the wrong shape, or the class is not there at all. The game must play exactly as it
// does with no host. Built once per host (one Java VM per process): PP_HOSTILE_CLASS_PATH names
// the host, PP_HOSTILE_HOST_THROWS tells whether to make it throw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/StateDump.h"
#include "tests/jni/HostTestSupport.h"
#include "tests/reliability/GamePlayer.h"

namespace {

struct Session {
    std::optional<std::string> failure;
    std::vector<std::string> scenes;
    std::vector<std::string> audio;
    std::vector<std::string> log;
    std::vector<std::string> hostLookups;
    std::string finalState;
};

// Title, level select, two levels played to the end, home, and the back key on the title, which
// goes to the host.
Session playWholeSession(std::vector<std::string> arguments) {
    Session session;
    arguments.insert(arguments.end(), {"--random", "0,0,1,1"});
    reliability::GamePlayer player(arguments, [&](std::string_view channel, std::string_view text) {
        if (channel == "scene") {
            session.scenes.emplace_back(text);
        } else if (channel == "audio") {
            session.audio.emplace_back(text);
        } else if (channel == "log") {
            session.log.emplace_back(text);
        } else if (channel == "host") {
            session.hostLookups.emplace_back(text);
        }
    });
    const bool played = player.playFromTitle() && player.openLevel(0, 0) &&
                        player.completeLevel() && player.openLevel(1, 3) &&
                        player.completeLevel() && player.goHome() &&
                        player.key(driver::kBackKeyCode) && player.frames(30);
    session.failure = player.failure();
    if (played) {
        session.finalState = driver::dumpState(player.game().engine());
    }
    return session;
}

long linesWith(const std::vector<std::string>& lines, const std::string& text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

TEST(HostileHost, AWholeSessionPlaysAsItDoesWithoutAHost) {
    const Session alone = playWholeSession({});
    ASSERT_FALSE(alone.failure) << *alone.failure;

    ASSERT_TRUE(host_test::attachCheckedJvm(PP_HOSTILE_CLASS_PATH));
    if (PP_HOSTILE_HOST_THROWS) {
        host_test::setHostAnswer(true);
        host_test::setHostThrowing(true);
    }
    const Session hosted = playWholeSession({"--host-classpath", PP_HOSTILE_CLASS_PATH});
    ASSERT_FALSE(hosted.failure) << *hosted.failure;
    EXPECT_EQ(hosted.scenes, alone.scenes);
    EXPECT_EQ(hosted.audio, alone.audio);
    EXPECT_EQ(hosted.finalState, alone.finalState);
    EXPECT_EQ(hosted.hostLookups.size(), alone.hostLookups.size()) << "the same calls to the host";
    if (PP_HOSTILE_HOST_THROWS) {
        // Every call reached the host, and each throw was cleared and said once.
        for (const char* method : {"showInterstitial", "BackButtonClicked"}) {
            const long calls = linesWith(alone.hostLookups, std::string(method) + " missing");
            EXPECT_GT(calls, 0) << method;
            EXPECT_EQ(linesWith(hosted.hostLookups, std::string(method) + " found"), calls);
            EXPECT_EQ(linesWith(hosted.log, "host: " + std::string(method) + " threw; cleared"),
                      calls);
        }
    }
}

}  // namespace
