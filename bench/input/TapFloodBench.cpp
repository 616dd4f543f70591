#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "desktop/CommandLine.h"
#include "desktop/DescriptorOutput.h"
#include "desktop/GameSession.h"
#include "desktop/HeadlessSession.h"
#include "desktop/ScriptPlayer.h"
#include "desktop/ScriptStream.h"

namespace {

// One script line over and over, as an endless script file would give it.
class RepeatedLine final : public std::streambuf {
  public:
    explicit RepeatedLine(const std::string& line) {
        for (int i = 0; i < 1024; ++i) {
            text_ += line;
        }
    }

  protected:
    int_type underflow() override {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_.front());
    }

  private:
    std::string text_;
};

// The headless game as `--headless --start-scene Level_1 --random 0,0` plays a script, its
// output written to /dev/null as to any file, a second after the level opened.
class HeadlessLevel1 {
  public:
    explicit HeadlessLevel1(const std::string& line)
        : lines_(line), script_(&lines_), steps_(script_) {
        const driver::ParsedOptions parsed =
            driver::parseCommandLine({"--headless", "--start-scene", "Level_1", "--random", "0,0",
                                      "--assets", INPUT_BENCH_ASSETS_DIR});
        const driver::OutputSink output = [this](std::string_view channel, std::string_view text) {
            player_.emit(channel, text);
        };
        session_ = std::make_unique<driver::GameSession>(
            parsed.options, driver::headlessSessionSetup(parsed.options, output));
        player_.run(session_->engine(), driver::WaitFrames{60});
    }

    bool playNextLine() {
        const std::optional<driver::ScriptStep> step = steps_.next();
        if (!step) {
            return false;
        }
        player_.run(session_->engine(), *step);
        return out_.good();
    }

  private:
    // Open for as long as the game writes to it: the first member, so the last to go.
    struct NullDevice {
        int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ~NullDevice() { ::close(fd); }
    } null_;
    driver::DescriptorOutput nullFile_{null_.fd};
    std::ostream out_{&nullFile_};
    driver::ScriptPlayer player_{out_};
    RepeatedLine lines_;
    std::istream script_;
    driver::ScriptStream steps_;
    std::unique_ptr<driver::GameSession> session_;
};

// Taps with no time between them; every thousandth lets a frame run. `tap 384 800` is between
// the cards, `tap 160 743` turns the same card again on every tap: a sound and a new scaling.
void BM_TapFlood(benchmark::State& state, const char* line) {
    HeadlessLevel1 game(line);
    for (auto _ : state) {
        if (!game.playNextLine()) {
            state.SkipWithError("the script or its output stopped");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_TapFlood, BetweenTheCards, "tap 384 800\n")->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_TapFlood, OnOneCard, "tap 160 743\n")->Unit(benchmark::kNanosecond);

}  // namespace
