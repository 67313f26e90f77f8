#pragma once

#include "generation/GeneratorId.h"

#include <map>

#include <functional>

struct GenerationContext;

// The page generators the driver can run, by id. A generator is added by the
// code that implements it (see registerStandardGenerators); an id without an
// entry is one not built yet, which the driver reports instead of skipping.
class GeneratorRegistry
{
  public:
    using Generator = std::function<void(GenerationContext &)>;

    // A second add for the same id replaces the first.
    void add(GeneratorId id, Generator generator);
    bool has(GeneratorId id) const { return m_generators.count(id) > 0; }
    // Runs the entry; false (nothing run) when there is none.
    bool run(GeneratorId id, GenerationContext &context) const;

  private:
    std::map<GeneratorId, Generator> m_generators;
};

// Adds every generator this build has.
void registerStandardGenerators(GeneratorRegistry &registry);
