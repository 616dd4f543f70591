/*
 * Gives each picture file a Job and a thread that reads, measures and decodes it, until take()
 * waits for the thread and hands over the surface. The jobs_ list has no lock, so the public
 * methods belong on one thread; a worker touches its own Job and the shared turns. A worker sets
 * done last, so whoever sees it set can read the other fields.
 */
#include "engine/platform/sdl/PicturePrefetch.h"

#include <algorithm>
#include <optional>

#include "engine/InputFile.h"
#include "engine/platform/PictureLimits.h"
#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/sdl/SdlImageLoader.h"

namespace engine::sdl {

PicturePrefetch::OversizedTurns::Turn::Turn(OversizedTurns& turns, int atOnce) : turns_(turns) {
    std::unique_lock lock(turns_.mutex_);
    // The limit is the waiting job's own: with one picture being decoded, a job allowed two at
    // once goes ahead and a job allowed one waits.
    turns_.freed_.wait(lock, [&] { return turns_.decoding_ < atOnce; });
    ++turns_.decoding_;
}

PicturePrefetch::OversizedTurns::Turn::~Turn() {
    {
        const std::lock_guard lock(turns_.mutex_);
        --turns_.decoding_;
    }
    // Waiters can have different limits, so waking just one might pick a job that must keep
    // waiting while another could go.
    turns_.freed_.notify_all();
}

PicturePrefetch::PicturePrefetch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        start(path, kOversizedAtOnceWhileStarting);
    }
}

PicturePrefetch::~PicturePrefetch() {
    // The workers point into the jobs and the turns, so they must end before those members are
    // destroyed.
    dropUntaken();
}

void PicturePrefetch::start(const std::string& path, int oversizedAtOnce, std::uint64_t roomPixels,
                            std::uint64_t heldPixels) {
    // On the heap, so that the thread's pointer stays valid when jobs_ grows or moves its entries.
    auto job = std::make_unique<Job>();
    job->path = path;
    job->turns = &oversizedTurns_;
    job->oversizedAtOnce = oversizedAtOnce;
    job->roomPixels = roomPixels;
    job->heldPixels = heldPixels;
    job->thread = SDL_CreateThread(&PicturePrefetch::decode, "picture", job.get());
    // Without a thread the job is dropped, and take() later answers as if the path had never been
    // asked for.
    if (job->thread) {
        jobs_.push_back(std::move(job));
    }
}

int PicturePrefetch::decode(void* data) {
    auto& job = *static_cast<Job*>(data);
    const FileBytes file = readRegularFile(job.path, kMaxPictureFileBytes);
    if (file.problem.empty()) {
        // While the window opens, the least it is made smaller, whatever room the pictures held
        // leave; later, as small as the room it was started in.
        const int reduction = statedReduction(file.bytes, job.roomPixels);
        if (reduction == 0) {
            job.done = true;
            return 0;  // the loader refuses it itself, with its line
        }
        // Held to the end of this block, so the turn covers the whole decoding; a picture kept at
        // full size takes none.
        std::optional<OversizedTurns::Turn> turn;
        if (reduction > 1) {
            turn.emplace(*job.turns, job.oversizedAtOnce);
        }
        DecodedPng decoded = decodePng(file.bytes, reduction);
        // The job now owns a plain pointer, which take() wraps again or one of the drop methods
        // frees.
        job.surface = decoded.surface.release();
        job.filePixels = decoded.filePixels;
        job.reduction = reduction;
    }
    job.done = true;
    return 0;
}

void PicturePrefetch::finish(Job& job) {
    if (job.thread) {
        SDL_WaitThread(job.thread, nullptr);
        // SDL_WaitThread also frees the thread, so a second call must not see the pointer.
        job.thread = nullptr;
    }
}

std::vector<std::unique_ptr<PicturePrefetch::Job>>::iterator PicturePrefetch::jobOf(
    const std::string& path) {
    return std::find_if(jobs_.begin(), jobs_.end(),
                        [&](const auto& job) { return job->path == path; });
}

PicturePrefetch::Decoded PicturePrefetch::take(const std::string& path) {
    const auto it = jobOf(path);
    if (it == jobs_.end()) {
        return {};
    }
    Job& job = **it;
    // A refused job has no thread: this returns at once and noRoom reaches the caller.
    finish(job);
    Decoded decoded{SurfaceHandle(job.surface), job.noRoom, job.filePixels, job.reduction};
    jobs_.erase(it);
    return decoded;
}

bool PicturePrefetch::isDecodingAhead(const std::string& path, std::uint64_t roomPixels) {
    const auto it = jobOf(path);
    if (it != jobs_.end()) {
        // An existing job answers for its path until it is taken or dropped, so asking every frame
        // starts nothing twice.
        return !(*it)->done;
    }
    const std::optional<Size> stated = statedPngSizeOf(path);
    if (!stated || pictureReductionFor(*stated, kAnyPictureRoom) <= 1) {
        return false;  // decoded when drawn, as quickly as the screen is built
    }
    const int reduction = pictureReductionFor(*stated, roomPixels);
    if (reduction == 0) {
        auto refused = std::make_unique<Job>();
        refused->path = path;
        refused->noRoom = true;
        refused->done = true;
        jobs_.push_back(std::move(refused));
        return false;
    }
    const Size held = reducedPictureSize(*stated, reduction);
    start(path, 1, roomPixels,
          static_cast<std::uint64_t>(held.width) * static_cast<std::uint64_t>(held.height));
    // start() adds a job only if its thread began, so the last entry tells whether it did.
    return !jobs_.empty() && jobs_.back()->path == path;
}

std::uint64_t PicturePrefetch::pixelsHeldAhead(const std::string& path) {
    const auto it = jobOf(path);
    // Pictures started by the constructor give 0, as no size was known for them then.
    return it == jobs_.end() ? 0 : (*it)->heldPixels;
}

std::vector<std::string> PicturePrefetch::dropUntaken() {
    std::vector<std::string> untaken;
    for (const auto& job : jobs_) {
        // The worker may still be about to store its surface, so the wait comes before the
        // freeing.
        finish(*job);
        SDL_FreeSurface(job->surface);
        untaken.push_back(job->path);
    }
    jobs_.clear();
    return untaken;
}

bool PicturePrefetch::holdsDecoded(const std::string& path) {
    const auto it = jobOf(path);
    // The order matters: surface may be read only after done is seen set.
    return it != jobs_.end() && (*it)->done && (*it)->surface;
}

void PicturePrefetch::dropFinishedUntaken() {
    std::erase_if(jobs_, [](const auto& job) {
        if (!job->done) {
            return false;
        }
        // The job is done, so this waits for a thread that is just returning, not for a decoding.
        finish(*job);
        SDL_FreeSurface(job->surface);
        return true;
    });
}

}  // namespace engine::sdl
