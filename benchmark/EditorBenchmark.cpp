// Speed of the product editor against the framework's generic parameter editor on the same processor.
//
// Cases, each at editor scales 0.666 and 1.0 (the generic editor has one size):
//   open              construct the editor, paint it once into an image, delete it, with no other
//                     editor open: the module's resized-image cache starts empty, so every skin
//                     bitmap is resized for the editor's sizes during the paint;
//   openSecond        the same while a first editor of the same size stays open: the cache already
//                     holds every resized bitmap;
//   firstPaint        only the first paint of a new editor (construction and deletion untimed),
//                     with an empty cache;
//   firstPaintSecond  the same with a first editor open (a warm cache);
//   repaint           paint an open editor again.
// firstPaint - firstPaintSecond is what resizing the art costs; a repaint that takes about as long
// as firstPaintSecond, and far less than firstPaint where the art is resampled, resized nothing.
// Painting is off-screen (paintEntireComponent into a juce::Image, as a snapshot does), so no
// display is needed. The program ends with a table of each case's fastest repetition and its
// ratio to the generic editor's same operation on the same kind of processor.

#include "editor/PluginEditor.h"

#include "FastestRunReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

//==============================================================================
namespace
{
constexpr int repetitions = 5; // the fastest one counts: a shared machine only ever slows a run down

enum class Kind { product, generic };

std::unique_ptr<juce::AudioProcessorEditor> makeEditor (VantrelPhaserAudioProcessor& processor, Kind kind)
{
    if (kind == Kind::product)
        return std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());

    return std::make_unique<juce::GenericAudioProcessorEditor> (processor);
}

void closeEditor (VantrelPhaserAudioProcessor& processor, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

void paintInto (juce::Image& image, juce::Component& editor)
{
    juce::Graphics g (image);
    editor.paintEntireComponent (g, true);
}

/** A processor whose editors open at the given scale. */
std::unique_ptr<VantrelPhaserAudioProcessor> makeProcessor (float scale)
{
    auto processor = std::make_unique<VantrelPhaserAudioProcessor>();
    processor->setGuiSize (scale);
    return processor;
}

juce::Image makeTarget (VantrelPhaserAudioProcessor& processor, Kind kind)
{
    auto editor = makeEditor (processor, kind);
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    closeEditor (processor, editor);
    return image;
}

/** Opens and paints a new editor per iteration, optionally while a first editor stays open; with
    onlyFirstPaint only the first paint is timed, not the construction and deletion. */
void newEditorCase (benchmark::State& state, Kind kind, float scale, bool withFirstEditorOpen, bool onlyFirstPaint)
{
    auto processor = makeProcessor (scale);
    auto image = makeTarget (*processor, kind);

    std::unique_ptr<juce::AudioProcessorEditor> first;

    if (withFirstEditorOpen)
    {
        first = makeEditor (*processor, kind);
        paintInto (image, *first);
    }

    for (auto _ : state)
    {
        if (onlyFirstPaint)
            state.PauseTiming();

        auto editor = makeEditor (*processor, kind);

        if (onlyFirstPaint)
            state.ResumeTiming();

        paintInto (image, *editor);
        benchmark::ClobberMemory();

        if (onlyFirstPaint)
            state.PauseTiming();

        closeEditor (*processor, editor);

        if (onlyFirstPaint)
            state.ResumeTiming();
    }

    if (first != nullptr)
        closeEditor (*processor, first);
}

void repaintCase (benchmark::State& state, Kind kind, float scale)
{
    auto processor = makeProcessor (scale);
    auto image = makeTarget (*processor, kind);
    auto editor = makeEditor (*processor, kind);
    paintInto (image, *editor);

    for (auto _ : state)
    {
        paintInto (image, *editor);
        benchmark::ClobberMemory();
    }
    closeEditor (*processor, editor);
}

std::string caseName (const char* editor, const char* operation, const char* scale = nullptr)
{
    std::string name = std::string ("Editor/") + editor + "/" + operation;
    return scale != nullptr ? name + "/scale:" + scale : name;
}

void registerCase (const std::string& name, std::function<void (benchmark::State&)> body)
{
    benchmark::RegisterBenchmark (name.c_str(), [body] (benchmark::State& s) { body (s); })
        ->Repetitions (repetitions)
        ->Unit (benchmark::kMicrosecond)
        ->MinTime (0.2)
        ->UseRealTime();
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    struct Scale { float value; const char* text; };
    const Scale scales[] { { 0.666f, "0.666" }, { 1.0f, "1.0" } };
    const char* operations[] { "open", "openSecond", "firstPaint", "firstPaintSecond", "repaint" };

    auto registerEditor = [] (Kind kind, float s, const char* scaleText)
    {
        const char* editor = kind == Kind::product ? "Product" : "Generic";
        registerCase (caseName (editor, "open", scaleText),             [=] (auto& st) { newEditorCase (st, kind, s, false, false); });
        registerCase (caseName (editor, "openSecond", scaleText),       [=] (auto& st) { newEditorCase (st, kind, s, true, false); });
        registerCase (caseName (editor, "firstPaint", scaleText),       [=] (auto& st) { newEditorCase (st, kind, s, false, true); });
        registerCase (caseName (editor, "firstPaintSecond", scaleText), [=] (auto& st) { newEditorCase (st, kind, s, true, true); });
        registerCase (caseName (editor, "repaint", scaleText),          [=] (auto& st) { repaintCase (st, kind, s); });
    };

    for (const auto& scale : scales)
        registerEditor (Kind::product, scale.value, scale.text);

    registerEditor (Kind::generic, 1.0f, nullptr);

    benchmark::Initialize (&argc, argv);

    // µs per operation (the time unit is µs)
    FastestRunReporter reporter ([] (const benchmark::BenchmarkReporter::Run& run) { return run.GetAdjustedRealTime(); });
    benchmark::RunSpecifiedBenchmarks (&reporter);

    std::printf ("\nus per operation (fastest of the repetitions) and the ratio to the generic parameter\n"
                 "editor's same operation on the same processor\n");
    std::printf ("%-40s %12s %10s\n", "case", "us/op", "/ generic");

    for (const char* operation : operations)
    {
        const auto generic = reporter.fastest.find (caseName ("Generic", operation));

        if (generic != reporter.fastest.end())
            std::printf ("%-40s %12.1f\n", generic->first.c_str(), generic->second);

        for (const auto& scale : scales)
        {
            const auto found = reporter.fastest.find (caseName ("Product", operation, scale.text));

            if (found == reporter.fastest.end())
                continue;

            std::printf ("%-40s %12.1f", found->first.c_str(), found->second);

            if (generic != reporter.fastest.end() && generic->second > 0.0)
                std::printf (" %10.2f", found->second / generic->second);

            std::printf ("\n");
        }
    }

    // The cache check: a repaint against the first paint that resized the art and the one that did not.
    for (const auto& scale : scales)
    {
        const auto find = [&] (const char* operation) { auto f = reporter.fastest.find (caseName ("Product", operation, scale.text));
                                                        return f != reporter.fastest.end() ? f->second : 0.0; };
        const auto cold = find ("firstPaint"), warm = find ("firstPaintSecond"), repaint = find ("repaint");

        if (cold > 0.0 && warm > 0.0)
            std::printf ("scale %s: resizing the art costs %.1f us (first paint %.1f, with a warm cache %.1f); "
                         "repaint = %.3f x first paint, %.3f x first paint with a warm cache\n",
                         scale.text, cold - warm, cold, warm, repaint / cold, repaint / warm);
    }

    benchmark::Shutdown();
    return 0;
}
