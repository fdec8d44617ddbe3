/*
 * Keeps the art groups in a function-local static, built on first use so that registrars can run
 * in any static-initialisation order, and flattens their images into one list.
 */
#include "ArtRegistry.h"

namespace artgen
{

std::vector<ArtGroup>& getArtGroups()
{
    static std::vector<ArtGroup> groups;
    return groups;
}

std::vector<ArtImage> drawAllArt()
{
    std::vector<ArtImage> all;

    for (const auto& group : getArtGroups())
        for (auto& image : group.draw())
            all.push_back (std::move (image));

    return all;
}

} // namespace artgen
