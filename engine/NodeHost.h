#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Action;
class AudioPlayer;
class Director;
class EventDispatcher;
class Node;
class ParticleEffectCache;
class Random;
class TextureCache;

// What a node asks of the engine that runs it: its actions, one-shot callbacks and per-frame
// updates, and the services its kind draws on. The engine implements it. A node keeps the host
// it was made under, so a scene tree reaches its own engine, however many a process holds.
class NodeHost {
  public:
    // The host at work: the engine whose set-up, frame or hook is running. A node made now
    // joins it.
    static NodeHost& atWork();

    virtual void nodeCreated() = 0;
    // Drops the node's actions, callbacks and listeners.
    virtual void nodeDestroyed(const Node& node) = 0;

    virtual void runAction(Node& node, std::unique_ptr<Action>&& action, bool paused) = 0;
    virtual void stopActions(const Node& node) = 0;
    virtual std::size_t actionCount(const Node& node) const = 0;

    virtual bool scheduleOnce(Node& node, std::string key, float delaySeconds,
                              std::function<void(float)> callback, bool paused) = 0;
    virtual bool isScheduled(const Node& node, std::string_view key) const = 0;
    virtual std::vector<std::string> pendingCallbacks(const Node& node) const = 0;

    // Entering the running scene resumes the node's actions and callbacks, and starts its
    // per-frame updates when it wants them; leaving pauses and stops them.
    virtual void nodeEntered(Node& node, bool wantsUpdates) = 0;
    virtual void nodeExited(const Node& node) = 0;
    virtual void setUpdates(Node& node, bool wanted) = 0;

    // The visible design area a scene and a full-screen layer cover.
    virtual Size visibleSize() const = 0;
    virtual Director& director() = 0;
    virtual EventDispatcher& events() = 0;
    virtual TextureCache& textures() = 0;
    virtual ParticleEffectCache& particleEffects() = 0;
    virtual Random& random() = 0;
    virtual AudioPlayer& audio() = 0;

  protected:
    NodeHost() = default;
    ~NodeHost() = default;
    NodeHost(const NodeHost&) = delete;
    NodeHost& operator=(const NodeHost&) = delete;
    // Makes `host` the one at work; null when none is.
    static void setAtWork(NodeHost* host);
    static bool isAtWork(const NodeHost& host);
};

}  // namespace engine
