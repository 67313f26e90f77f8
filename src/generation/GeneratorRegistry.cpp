/*
 * Keeps one callable per id in an ordered map; add overwrites, and run calls the entry only when
 * it exists and is non-empty.
 */
#include "generation/GeneratorRegistry.h"

void GeneratorRegistry::add(GeneratorId id, Generator generator)
{
    m_generators[id] = std::move(generator);
}

bool GeneratorRegistry::run(GeneratorId id, GenerationContext &context) const
{
    const auto found = m_generators.find(id);
    if (found == m_generators.end() || !found->second)
        return false;
    found->second(context);
    return true;
}
