#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/particles/ParticleEffectCache.h"
#include "engine/platform/Renderer.h"

namespace engine {

namespace particles {
class ParticleSimulation;
}

// A node that emits particles described by a particle file. It is positioned but not scaled;
// particles move in its space. A missing or malformed file gives an emitter that shows nothing.
class ParticleEmitter : public Node {
  public:
    static RefPtr<ParticleEmitter> create(const std::string& file);
    ParticleEmitter();
    ~ParticleEmitter() override;

    const std::string& file() const { return file_; }
    bool isFinished() const;
    std::size_t particleCount() const;
    void update(float dt) override;

  protected:
    void draw(Renderer& renderer, const AffineTransform& toDesign) const override;

  private:
    void load(const std::string& file);

    std::string file_;
    std::shared_ptr<const ParticleEffect> effect_;
    std::unique_ptr<particles::ParticleSimulation> simulation_;
    mutable std::vector<ColoredVertex> vertices_;
    mutable std::vector<int> indices_;
};

}  // namespace engine
