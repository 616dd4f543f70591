#include "engine/platform/sdl/PicturePrefetch.h"

#include <SDL_image.h>

#include <algorithm>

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
    if (SDL_RWops* stream = SDL_RWFromFile(job.path.c_str(), "rb")) {
        job.surface = IMG_LoadPNG_RW(stream);
        SDL_RWclose(stream);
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

void PicturePrefetch::dropUntaken() {
    for (const auto& job : jobs_) {
        finish(*job);
        SDL_FreeSurface(job->surface);
    }
    jobs_.clear();
}

}  // namespace engine::sdl
