#include "FactoryPresets.h"

namespace cvm::FactoryPresets
{

namespace
{
    // Each preset is one state document on a single line, parameters in ascending id order.
    // Deep Manual
    constexpr const char* deepManual =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"100\"/>"
        "<PARAM id=\"feedback\" value=\"24\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"0\"/>"
        "<PARAM id=\"lfo_shape\" value=\"1\"/>"
        "<PARAM id=\"lfo_speed\" value=\"0.6660000085830688\"/>"
        "<PARAM id=\"lfo_sync\" value=\"0\"/>"
        "<PARAM id=\"manual\" value=\"1\"/>"
        "<PARAM id=\"max_freq\" value=\"11111.900390625\"/>"
        "<PARAM id=\"min_freq\" value=\"303\"/>"
        "<PARAM id=\"mix_amount\" value=\"101\"/>"
        "<PARAM id=\"phase\" value=\"1\"/>"
        "<PARAM id=\"poles\" value=\"48\"/>"
        "<PARAM id=\"stereo_width\" value=\"7.98436975479126\"/>"
        "</vantrelPhaser>";

    // UK Pre-Brexshit
    constexpr const char* ukPreBrexshit =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"100\"/>"
        "<PARAM id=\"feedback\" value=\"34.27000045776367\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"100\"/>"
        "<PARAM id=\"lfo_shape\" value=\"1\"/>"
        "<PARAM id=\"lfo_speed\" value=\"0.3290868401527405\"/>"
        "<PARAM id=\"lfo_sync\" value=\"0\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"13999.400390625\"/>"
        "<PARAM id=\"min_freq\" value=\"145.8999938964844\"/>"
        "<PARAM id=\"mix_amount\" value=\"71.7734375\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"64\"/>"
        "<PARAM id=\"stereo_width\" value=\"3.274600028991699\"/>"
        "</vantrelPhaser>";

    // Random Plinks (1/4)
    constexpr const char* randomPlinks =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"100\"/>"
        "<PARAM id=\"feedback\" value=\"73.56999969482422\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"100\"/>"
        "<PARAM id=\"lfo_shape\" value=\"4\"/>"
        "<PARAM id=\"lfo_speed\" value=\"1.143991708755493\"/>"
        "<PARAM id=\"lfo_sync\" value=\"1\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"6810.400390625\"/>"
        "<PARAM id=\"min_freq\" value=\"171\"/>"
        "<PARAM id=\"mix_amount\" value=\"101\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"49\"/>"
        "<PARAM id=\"stereo_width\" value=\"13.96875\"/>"
        "</vantrelPhaser>";

    // FM Enhancer
    constexpr const char* fmEnhancer =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"100\"/>"
        "<PARAM id=\"feedback\" value=\"55.18000030517578\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"100\"/>"
        "<PARAM id=\"lfo_shape\" value=\"1\"/>"
        "<PARAM id=\"lfo_speed\" value=\"5.852594375610352\"/>"
        "<PARAM id=\"lfo_sync\" value=\"0\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"13989.7998046875\"/>"
        "<PARAM id=\"min_freq\" value=\"1715.300048828125\"/>"
        "<PARAM id=\"mix_amount\" value=\"71.7734375\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"32\"/>"
        "<PARAM id=\"stereo_width\" value=\"11.62615966796875\"/>"
        "</vantrelPhaser>";

    // Subtle Square
    constexpr const char* subtleSquare =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"74.70625305175781\"/>"
        "<PARAM id=\"feedback\" value=\"52.19999694824219\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"47.64688110351562\"/>"
        "<PARAM id=\"lfo_shape\" value=\"2\"/>"
        "<PARAM id=\"lfo_speed\" value=\"13.54452800750732\"/>"
        "<PARAM id=\"lfo_sync\" value=\"0\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"9985.599609375\"/>"
        "<PARAM id=\"min_freq\" value=\"432.8999938964844\"/>"
        "<PARAM id=\"mix_amount\" value=\"50.77187347412109\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"64\"/>"
        "<PARAM id=\"stereo_width\" value=\"9.998040199279785\"/>"
        "</vantrelPhaser>";

    // Tequila Jagerbomb
    constexpr const char* tequilaJagerbomb =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"100\"/>"
        "<PARAM id=\"feedback\" value=\"79.97999572753906\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"-100\"/>"
        "<PARAM id=\"lfo_shape\" value=\"4\"/>"
        "<PARAM id=\"lfo_speed\" value=\"0.5825902223587036\"/>"
        "<PARAM id=\"lfo_sync\" value=\"1\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"11052.900390625\"/>"
        "<PARAM id=\"min_freq\" value=\"131.8999938964844\"/>"
        "<PARAM id=\"mix_amount\" value=\"101\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"24\"/>"
        "<PARAM id=\"stereo_width\" value=\"51.75116729736328\"/>"
        "</vantrelPhaser>";

    // 16th Movement
    constexpr const char* sixteenthMovement =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser gui_size=\"6.660000085830688e-1\">"
        "<PARAM id=\"depth\" value=\"38.40000152587891\"/>"
        "<PARAM id=\"feedback\" value=\"47.59999847412109\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"65.19999694824219\"/>"
        "<PARAM id=\"lfo_shape\" value=\"4\"/>"
        "<PARAM id=\"lfo_speed\" value=\"0\"/>"
        "<PARAM id=\"lfo_sync\" value=\"1\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"10000\"/>"
        "<PARAM id=\"min_freq\" value=\"303\"/>"
        "<PARAM id=\"mix_amount\" value=\"101\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"10\"/>"
        "<PARAM id=\"stereo_width\" value=\"63.80000686645508\"/>"
        "</vantrelPhaser>";

    // Soft Doubler
    constexpr const char* softDoubler =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser gui_size=\"6.660000085830688e-1\">"
        "<PARAM id=\"depth\" value=\"50\"/>"
        "<PARAM id=\"feedback\" value=\"54.39999771118164\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"50\"/>"
        "<PARAM id=\"lfo_shape\" value=\"1\"/>"
        "<PARAM id=\"lfo_speed\" value=\"1\"/>"
        "<PARAM id=\"lfo_sync\" value=\"0\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"10000\"/>"
        "<PARAM id=\"min_freq\" value=\"303\"/>"
        "<PARAM id=\"mix_amount\" value=\"101\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"23\"/>"
        "<PARAM id=\"stereo_width\" value=\"33.79999923706055\"/>"
        "</vantrelPhaser>";

    // Default
    constexpr const char* defaultPreset =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vantrelPhaser>"
        "<PARAM id=\"depth\" value=\"50\"/>"
        "<PARAM id=\"feedback\" value=\"24\"/>"
        "<PARAM id=\"gain\" value=\"0\"/>"
        "<PARAM id=\"lfo_amount\" value=\"50\"/>"
        "<PARAM id=\"lfo_shape\" value=\"1\"/>"
        "<PARAM id=\"lfo_speed\" value=\"0.6660000085830688\"/>"
        "<PARAM id=\"lfo_sync\" value=\"0\"/>"
        "<PARAM id=\"manual\" value=\"0\"/>"
        "<PARAM id=\"max_freq\" value=\"10000\"/>"
        "<PARAM id=\"min_freq\" value=\"303\"/>"
        "<PARAM id=\"mix_amount\" value=\"101\"/>"
        "<PARAM id=\"phase\" value=\"2\"/>"
        "<PARAM id=\"poles\" value=\"14\"/>"
        "<PARAM id=\"stereo_width\" value=\"51\"/>"
        "</vantrelPhaser>";

}

void fill (std::vector<juce::String>& categoryNames,
           std::vector<std::vector<juce::String>>& names,
           std::vector<std::vector<juce::String>>& xml)
{
    categoryNames = { "Merrowin", "DuSk", "Lanternfolk" };

    names = { { "Deep Manual", "UK Pre-Brexshit", "Random Plinks (1/4)" },
              { "FM Enhancer", "Subtle Square", "Tequila Jagerbomb" },
              { "16th Movement", "Soft Doubler" } };

    xml = { { deepManual, ukPreBrexshit, randomPlinks },
            { fmEnhancer, subtleSquare, tequilaJagerbomb },
            { sixteenthMovement, softDoubler } };
}

juce::String getDefaultXml()
{
    return defaultPreset;
}

} // namespace cvm::FactoryPresets
