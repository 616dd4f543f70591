#include "engine/platform/sdl/PicturePrefetch.h"

#include <algorithm>

#include "engine/platform/PngCheck.h"
#include "engine/platform/sdl/SdlImageLoader.h"

namespace engine::sdl {

PicturePrefetch::PicturePrefetch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto job = std::make_unique<Job>();
        job->path = path;
        job->thread = SDL_CreateThread(&PicturePrefetch::decode, "picture", job.get());
        if (job->thread) {
            jobs_.push_back(std::move(job));
        }
    }
}

PicturePrefetch::~PicturePrefetch() {
    dropUntaken();
}

int PicturePrefetch::decode(void* data) {
    auto& job = *static_cast<Job*>(data);
    const CheckedPngFile file = readCheckedPng(job.path);
    if (file.verdict.size) {
        job.surface = decodeCheckedPng(file.bytes).release();
    }
    return 0;
}

void PicturePrefetch::finish(Job& job) {
    if (job.thread) {
        SDL_WaitThread(job.thread, nullptr);
        job.thread = nullptr;
    }
}

SurfaceHandle PicturePrefetch::take(const std::string& path) {
    const auto it = std::find_if(jobs_.begin(), jobs_.end(),
                                 [&](const auto& job) { return job->path == path; });
    if (it == jobs_.end()) {
        return nullptr;
    }
    finish(**it);
    SurfaceHandle surface((*it)->surface);
    jobs_.erase(it);
    return surface;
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

}  // namespace engine::sdl
