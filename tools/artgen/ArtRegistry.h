#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace artgen
{

/** One skin bitmap: the file name it is written to in resources/images and its pixels. */
struct ArtImage
{
    juce::String fileName;
    juce::Image image;
};

using ArtGroupFunction = std::function<std::vector<ArtImage>()>;

/** Every group of images the generator draws, in registration order. */
struct ArtGroup
{
    juce::String name;
    ArtGroupFunction draw;
};

std::vector<ArtGroup>& getArtGroups();

/** Registers a group of images at static-initialisation time; use VANTREL_ART_GROUP. */
struct ArtGroupRegistrar
{
    ArtGroupRegistrar (const char* name, ArtGroupFunction draw)
    {
        getArtGroups().push_back ({ name, std::move (draw) });
    }
};

/** Draws every registered image. */
std::vector<ArtImage> drawAllArt();

} // namespace artgen

#define VANTREL_ART_GROUP(identifier) \
    static std::vector<artgen::ArtImage> identifier(); \
    static const artgen::ArtGroupRegistrar identifier##Registrar { #identifier, identifier }; \
    static std::vector<artgen::ArtImage> identifier()
