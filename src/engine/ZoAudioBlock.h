#pragma once

// juce::dsp::AudioBlock, the non-owning view of sample channels that the step clock and the
// lane engines pass around. Only this header of the DSP module is used; the module itself
// (with its audio-format dependency) is not compiled into the plug-in.

#include <juce_audio_basics/juce_audio_basics.h>

// The module header normally supplies this calling-convention marker; it is empty except for
// 32-bit MSVC builds with SIMD.
#ifndef JUCE_VECTOR_CALLTYPE
 #define JUCE_VECTOR_CALLTYPE
#endif

namespace juce::dsp
{
    // Named (but never used) by the block's sample-type check when SIMD types are enabled.
    template <typename Type>
    struct SIMDRegister;
}

#include <juce_dsp/containers/juce_AudioBlock.h>
