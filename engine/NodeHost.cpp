/*
 * Keeps one process-wide pointer to the host at work; setAtWork() must have stored a host before
 * atWork() is called, which otherwise prints a message and aborts.
 */
#include "engine/NodeHost.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

NodeHost* hostAtWork = nullptr;

}  // namespace

NodeHost& NodeHost::atWork() {
    if (!hostAtWork) {
        std::fprintf(stderr, "engine: used before the platform created it\n");
        std::abort();
    }
    return *hostAtWork;
}

void NodeHost::setAtWork(NodeHost* host) {
    hostAtWork = host;
}

bool NodeHost::isAtWork(const NodeHost& host) {
    return hostAtWork == &host;
}

}  // namespace engine
