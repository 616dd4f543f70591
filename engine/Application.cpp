#include "engine/Application.h"

namespace engine {
namespace {

// The process's one application object and its surface request, as the platform reads them.
struct ProcessApplication {
    std::unique_ptr<Application> application;
    SurfaceAttributes attributes;
};

ProcessApplication& process() {
    static ProcessApplication instance;
    return instance;
}

}  // namespace

void Application::install(std::unique_ptr<Application> application) {
    process().application = std::move(application);
}

Application* Application::installed() {
    return process().application.get();
}

void Application::setSurfaceAttributes(const SurfaceAttributes& attributes) {
    process().attributes = attributes;
}

SurfaceAttributes Application::surfaceAttributes() {
    return process().attributes;
}

}  // namespace engine
