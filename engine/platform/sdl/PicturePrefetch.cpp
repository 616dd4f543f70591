#include "engine/platform/sdl/PicturePrefetch.h"

#include <algorithm>

#include "engine/platform/PictureReduction.h"
#include "engine/platform/PngCheck.h"
#include "engine/platform/sdl/SdlImageLoader.h"
#include "engine/platform/sdl/SurfaceReduction.h"

namespace engine::sdl {

PicturePrefetch::PicturePrefetch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        start(path);
    }
}

PicturePrefetch::~PicturePrefetch() {
    dropUntaken();
}

void PicturePrefetch::start(const std::string& path) {
    auto job = std::make_unique<Job>();
    job->path = path;
    job->oversizedTurn = &oversizedTurn_;
    job->thread = SDL_CreateThread(&PicturePrefetch::decode, "picture", job.get());
    if (job->thread) {
        jobs_.push_back(std::move(job));
    }
}

int PicturePrefetch::decode(void* data) {
    auto& job = *static_cast<Job*>(data);
    const CheckedPngFile file = readCheckedPng(job.path);
    if (file.verdict.size) {
        job.filePixels = *file.verdict.size;
        // The least it is made smaller, whatever room the pictures held leave.
        const int reduction = pictureReductionFor(job.filePixels, kAnyPictureRoom);
        if (reduction == 1) {
            job.surface = decodeCheckedPng(file.bytes).release();
        } else if (reduction > 1) {
            const std::lock_guard turn(*job.oversizedTurn);
            if (const SurfaceHandle decoded = decodeCheckedPng(file.bytes)) {
                job.surface = reducedSurface(*decoded, reduction).release();
                job.reduction = reduction;
            }
        }
    }
    job.done = true;
    return 0;
}

void PicturePrefetch::finish(Job& job) {
    if (job.thread) {
        SDL_WaitThread(job.thread, nullptr);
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
    finish(job);
    Decoded decoded{SurfaceHandle(job.surface), job.filePixels, job.reduction};
    jobs_.erase(it);
    return decoded;
}

bool PicturePrefetch::isDecodingAhead(const std::string& path) {
    const auto it = jobOf(path);
    if (it != jobs_.end()) {
        return !(*it)->done;
    }
    const std::optional<Size> stated = statedPngSizeOf(path);
    if (!stated || pictureReductionFor(*stated, kAnyPictureRoom) <= 1) {
        return false;  // decoded when drawn, as quickly as the screen is built
    }
    start(path);
    return !jobs_.empty() && jobs_.back()->path == path;
}

std::vector<std::string> PicturePrefetch::dropUntaken() {
    std::vector<std::string> untaken;
    for (const auto& job : jobs_) {
        finish(*job);
        SDL_FreeSurface(job->surface);
        untaken.push_back(job->path);
    }
    jobs_.clear();
    return untaken;
}

void PicturePrefetch::dropFinishedUntaken() {
    std::erase_if(jobs_, [](const auto& job) {
        if (!job->done) {
            return false;
        }
        finish(*job);
        SDL_FreeSurface(job->surface);
        return true;
    });
}

}  // namespace engine::sdl
