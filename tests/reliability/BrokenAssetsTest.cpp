#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/particles/ParticleConfig.h"
#include "tests/reliability/GamePlayer.h"

namespace {

namespace fs = std::filesystem;
using reliability::GamePlayer;

enum class Damage { Missing, CutToHalf };

struct Session {
    std::optional<std::string> failure;
    std::vector<std::string> logLines;
    std::set<std::string> filesUsed;
};

// A whole session: every level, every picture category, the sound switch, a trip to the
// background and the back key, ending on the title.
Session playWholeSession(const fs::path& assets) {
    Session session;
    // Fixed boards and box colourings, so that every run asks for the same files.
    GamePlayer player({"--assets", assets.string(), "--random", "0,0,1,1,2,2,3,3,4,4"},
                      [&](std::string_view channel, std::string_view text) {
                          if (channel == "log") {
                              session.logLines.emplace_back(text);
                          }
                      });
    player.playWholeSession();
    session.failure = player.failure();
    session.filesUsed = player.game().filesUsed();
    return session;
}

bool isAssetComplaint(const std::string& line) {
    return line.rfind("asset:", 0) == 0 || line.rfind("particles:", 0) == 0;
}

// Pictures that a particle file names but also carries inside itself: without the file the
// emitter takes the embedded copy, and nothing needs saying.
std::set<std::string> picturesWithEmbeddedCopies(const fs::path& assets) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (entry.path().extension() == ".plist") {
            const auto config = engine::particles::loadParticleFile(
                entry.path().string(), entry.path().filename().string());
            if (config && !config->embeddedTexturePng.empty()) {
                found.insert(config->textureFileName);
            }
        }
    }
    return found;
}

class BrokenAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        source_ = PP_TEST_ASSETS_DIR;
        copy_ = fs::temp_directory_path() / ("pp-broken-assets-" + std::to_string(::getpid()));
        fs::remove_all(copy_);
        fs::copy(source_, copy_, fs::copy_options::recursive);
        intact_ = playWholeSession(copy_);
        embedded_ = picturesWithEmbeddedCopies(copy_);
    }
    static void TearDownTestSuite() { fs::remove_all(copy_); }

    // Damages one file of the copy, plays the session, and puts the file back.
    static Session playWith(const std::string& file, Damage damage) {
        const fs::path path = copy_ / file;
        if (damage == Damage::Missing) {
            fs::remove(path);
        } else {
            fs::resize_file(path, fs::file_size(source_ / file) / 2);
        }
        Session session = playWholeSession(copy_);
        fs::copy_file(source_ / file, path, fs::copy_options::overwrite_existing);
        return session;
    }

    static std::vector<std::string> assetFiles() {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(source_)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().filename().string());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    static void expectTheGameGoesOn(Damage damage) {
        ASSERT_FALSE(intact_.failure) << "with every file in place: " << *intact_.failure;
        for (const std::string& line : intact_.logLines) {
            ASSERT_FALSE(isAssetComplaint(line)) << "with every file in place: " << line;
        }
        long survived = 0;
        long said = 0;
        for (const std::string& file : assetFiles()) {
            SCOPED_TRACE(file + (damage == Damage::Missing ? " missing" : " cut to half"));
            const Session session = playWith(file, damage);
            EXPECT_FALSE(session.failure) << *session.failure;
            long naming = 0;
            for (const std::string& line : session.logLines) {
                const bool namesFile = line.find('"' + file + '"') != std::string::npos ||
                                       line.find(' ' + file + ':') != std::string::npos;
                naming += namesFile ? 1 : 0;
                EXPECT_TRUE(namesFile || !isAssetComplaint(line))
                    << "unrelated complaint: " << line;
            }
            const fs::path name(file);
            const bool used = intact_.filesUsed.contains(file);
            if (!used) {
                EXPECT_EQ(naming, 0) << "the game never uses this file";
            } else if (name.extension() == ".png") {
                // A picture is read once per run and a failure is said once: a truncated one is
                // refused as the window refuses it. A missing one that a particle file carries
                // inside itself is replaced without a word.
                const bool quietlyReplaced = damage == Damage::Missing && embedded_.contains(file);
                EXPECT_EQ(naming, quietlyReplaced ? 0 : 1);
            } else if (name.extension() == ".plist") {
                // Parsed for real once per run, when the first emitter needs it: one line.
                EXPECT_EQ(naming, 1);
            } else {
                // Sounds: the headless backend records calls and opens no sound file.
                EXPECT_EQ(naming, 0);
            }
            survived += session.failure ? 0 : 1;
            said += naming > 0 ? 1 : 0;
        }
        RecordProperty("survived", static_cast<int>(survived));
        std::cout << "broken assets: " << survived << " of " << assetFiles().size() << " files "
                  << (damage == Damage::Missing ? "missing" : "cut to half") << " survived ("
                  << intact_.filesUsed.size() << " used by the session, " << said
                  << " named in the log)\n";
    }

    static inline fs::path source_;
    static inline fs::path copy_;
    static inline Session intact_;
    static inline std::set<std::string> embedded_;
};

TEST_F(BrokenAssets, EachFileMissingInTurnIsSaidOnceAndTheSessionGoesOn) {
    expectTheGameGoesOn(Damage::Missing);
}

TEST_F(BrokenAssets, EachFileCutToHalfInTurnNeverStopsTheSession) {
    expectTheGameGoesOn(Damage::CutToHalf);
}

}  // namespace
