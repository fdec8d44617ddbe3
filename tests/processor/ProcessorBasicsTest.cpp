/*
 * Quick check that a newly built processor has its fourteen parameters, its name and LFO shape 2.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (ProcessorBasics, ConstructsWithFourteenParameters)
{
    VantrelPhaserAudioProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), 14);
    EXPECT_EQ (processor.getName(), "vantrelPhaser");
    EXPECT_EQ (processor.lfo.getShape(), 2);
}
