#pragma once

#include "userpresets/TestRack.h"

#include "editor/CrtAnalyzerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kol::test
{

/** The analyser on a rack processor at 48 kHz, fed through the processor's analyser FIFO as the
    audio thread feeds it. */
class AnalyserTest : public ::testing::Test
{
protected:
    AnalyserTest();

    /** Writes frames into the FIFO (at most what fits), as the audio thread does. */
    void feed (const std::vector<float>& left, const std::vector<float>& right);

    /** A sine on FFT bin `bin` at the current rate, continuing its phase from the last call;
        the right channel carries it too unless leftOnly. */
    void feedSine (int bin, float amplitude, int frames, bool leftOnly = false);

    /** White noise of the given peak amplitude on both channels. */
    void feedNoise (float amplitude, int frames);

    /** Sets the processor's sample rate as a host's set-up does. */
    void setRate (double rate);

    /** Sets a parameter to a plain value. */
    void set (const juce::String& id, float plain) { rack.setPlain (id, plain); }

    TestRack rack;
    double rate = 48000.0;
    double sinePhase = 0.0;
    juce::Random random { 77 };
    std::unique_ptr<CrtAnalyzerComponent> analyser;
};

/** Level in dB of a linear magnitude, as the curve stores it. */
double curveLevelDb (double magnitude);

} // namespace kol::test
