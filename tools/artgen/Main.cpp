#include "ArtRegistry.h"

#include <iostream>

// Draws every skin bitmap and writes the PNG files into the folder given on the command line.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vantrel_artgen OUTPUT_FOLDER\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    folder.createDirectory();

    for (const auto& art : artgen::drawAllArt())
    {
        const auto file = folder.getChildFile (art.fileName);
        file.deleteFile();

        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;

        if (! out.openedOk() || ! png.writeImageToStream (art.image, out))
        {
            std::cerr << "could not write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
