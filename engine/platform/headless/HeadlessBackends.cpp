/*
 * Provides picture and sound backends that need no window or sound device. Pictures are checked
 * but never kept as pixels: a good one becomes a texture that holds only its size. Audio calls
 * become lines of text for the recorder. The two halves share no state, and makeBackends joins
 * them with the assets directory.
 */
#include "engine/platform/headless/HeadlessBackends.h"

#include <string_view>

#include "engine/NumberText.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"

namespace engine::headless {
namespace {

class MeasuringImageLoader final : public ImageLoader {
  public:
    LoadedPicture loadFile(const std::string& path, std::uint64_t roomPixels) override {
        return measured(readCheckedPng(path).verdict, roomPixels);
    }
    LoadedPicture loadPngBytes(std::span<const std::uint8_t> bytes,
                               std::uint64_t roomPixels) override {
        return measured(checkPng(bytes), roomPixels);
    }
    std::unique_ptr<Texture> makeWhiteTexture() override {
        return std::make_unique<Texture>(Size{2, 2});
    }

  private:
    // Files and in-memory bytes both end here, so the same picture gets the same answer either
    // way. A refused one yields no texture and the check's own problem text.
    static LoadedPicture measured(PngVerdict verdict, std::uint64_t roomPixels) {
        if (!verdict.size) {
            return {nullptr, std::move(verdict.problem)};
        }
        const int reduction = pictureReductionFor(*verdict.size, roomPixels);
        // Zero means no reduction fits the room, so it must be caught before it is used as a
        // divisor of the size.
        if (reduction == 0) {
            return {nullptr, kNoRoomForPicture};
        }
        // A 64 by 32 picture at reduction 2 gives a 32 by 16 texture, with the 2 reported beside
        // it.
        return {
            std::make_unique<Texture>(reducedPictureSize(*verdict.size, reduction)), {}, reduction};
    }
};

class RecordingAudioPlayer final : public AudioPlayer {
  public:
    explicit RecordingAudioPlayer(AudioRecorder recorder) : recorder_(std::move(recorder)) {}

    void playBackgroundMusic(const std::string& file, bool loop) override {
        record("playMusic " + file + " loop=" + (loop ? "1" : "0"));
    }
    void pauseBackgroundMusic() override { record("pauseMusic"); }
    void resumeBackgroundMusic() override { record("resumeMusic"); }
    // "playEffect FILE loop=%d pitch=%g pan=%g gain=%g", in one reused line: a flood of taps
    // plays an effect on each.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        // Assigning keeps the string's capacity, so later lines of similar length need no
        // allocation.
        effectLine_.assign("playEffect ").append(file).append(loop ? " loop=1" : " loop=0");
        appendSetting(" pitch=", pitch);
        appendSetting(" pan=", pan);
        appendSetting(" gain=", gain);
        record(effectLine_);
        // Ids start at 1 and advance even when nothing records.
        return ++lastEffectId_;
    }
    void pauseAllEffects() override { record("pauseAllEffects"); }
    void resumeAllEffects() override { record("resumeAllEffects"); }

  private:
    void appendSetting(std::string_view name, float value) {
        char number[kFloatTextRoom];
        // The returned length bounds the append, so the buffer needs no terminator.
        effectLine_.append(name).append(number, writeGeneral(number, value));
    }
    void record(const std::string& line) {
        if (recorder_) {
            recorder_(line);
        }
    }
    AudioRecorder recorder_;
    std::string effectLine_;
    unsigned lastEffectId_ = 0;
};

}  // namespace

// An empty recorder is allowed: audio calls then leave no trace.
Backends makeBackends(std::string assetsDir, AudioRecorder recorder) {
    Backends backends;
    backends.images = std::make_unique<MeasuringImageLoader>();
    backends.audio = std::make_unique<RecordingAudioPlayer>(std::move(recorder));
    backends.assetsDir = std::move(assetsDir);
    return backends;
}

}  // namespace engine::headless
