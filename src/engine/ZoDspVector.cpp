// The step clock's four-at-a-time paths: phases made and warped through the swing table in one
// pass, the swing table built four entries at a time, and the warp of a block of phases. Each
// gives exactly the values of the plain code in ZoDsp.cpp (the same single-precision operations
// in the same order); without SSE2 the plain code runs instead.

#include "engine/ZoDsp.h"

#include <cmath>
#include <limits>

#if defined(__SSE2__)
 #include <emmintrin.h>

namespace
{
    // Warps groups of four phases in which no phase lies below the last phase of the group
    // before (phases between two wraps only grow), so lane 3 is each group's largest. While a
    // group's lane 3 stays inside the table segment [i, i + 1) of the group before, all four
    // lie in it, between 0 and below 1 (no wrap, no limit), and each warps to
    // table[i] + (table[i + 1] - table[i]) x (position - i), as getSwungPhase computes it.
    class SegmentWarp
    {
    public:
        SegmentWarp (const ZoSwinger<float>& swingerToUse, float gain)
            : swinger (swingerToUse), scale (swinger.scale), scales (_mm_set1_ps (scale)), gains (_mm_set1_ps (gain)),
              gainValue (gain)
        {
        }

        // Whether a group whose last phase is `last` lies in the current segment.
        bool holds (float last) const noexcept { return last * scale < segmentEnd; }

        void warpInSegment (__m128 values, float* to) const noexcept
        {
            const __m128 positions = _mm_mul_ps (values, scales);
            const __m128 warped = _mm_add_ps (base, _mm_mul_ps (slope, _mm_sub_ps (positions, start)));
            _mm_storeu_ps (to, _mm_mul_ps (warped, gains));
        }

        // Warps one group (lanes above 1 still to wrap) and returns its last phase, wrapped, in
        // all four lanes.
        __m128 warp (__m128 values, float* to) noexcept
        {
            const __m128 last = _mm_shuffle_ps (values, values, _MM_SHUFFLE (3, 3, 3, 3));
            const float position = _mm_cvtss_f32 (last) * scale;

            if (position < segmentEnd)
            {
                warpInSegment (values, to);
                return last;
            }

            if (position < segmentEnd + 1.0f && segmentEnd + 1.0f <= scale)
            {
                warpAcross (values, to);
                return last;
            }

            return warpByLane (values, to);
        }

        // Wraps lanes above 1, warps each lane through getSwungPhase and takes the segment of
        // lane 3 for the groups after it when that phase needs no limit and does not lie in
        // the table's last segment. Returns lane 3 in all four lanes.
        __m128 warpByLane (__m128 values, float* to) noexcept
        {
            const __m128 ones = _mm_set1_ps (1.0f);
            values = _mm_sub_ps (values, _mm_and_ps (_mm_cmpgt_ps (values, ones), ones));

            alignas (16) float lanes[4];
            _mm_store_ps (lanes, values);

            for (int k = 0; k < 4; ++k)
                to[k] = swinger.getSwungPhase (lanes[k]) * gainValue;

            const float position = lanes[3] * scale;

            if (lanes[3] >= 0.0f && position < scale)
                enter ((int) position);
            else
                forget();

            return _mm_shuffle_ps (values, values, _MM_SHUFFLE (3, 3, 3, 3));
        }

        // The next group starts no segment: its phases need not follow the last group's.
        void forget() noexcept { segmentEnd = -std::numeric_limits<float>::infinity(); }

    private:
        void enter (int index) noexcept
        {
            const float first = swinger.table[(size_t) index];
            segment = index;
            start = _mm_set1_ps ((float) index);
            segmentEnd = (float) index + 1.0f;
            base = _mm_set1_ps (first);
            slope = _mm_set1_ps (swinger.table[(size_t) index + 1] - first);
        }

        // A group whose lane 3 has moved on into the next segment, which is not the table's
        // last: each lane reads the segment it lies in.
        void warpAcross (__m128 values, float* to) noexcept
        {
            const __m128 positions = _mm_mul_ps (values, scales);
            const __m128 moved = _mm_cmpge_ps (positions, _mm_set1_ps (segmentEnd));
            const __m128 oldStart = start, oldBase = base, oldSlope = slope;
            enter (segment + 1);

            auto pick = [moved] (__m128 now, __m128 before)
            {
                return _mm_or_ps (_mm_and_ps (moved, now), _mm_andnot_ps (moved, before));
            };

            const __m128 warped = _mm_add_ps (pick (base, oldBase),
                                              _mm_mul_ps (pick (slope, oldSlope), _mm_sub_ps (positions, pick (start, oldStart))));
            _mm_storeu_ps (to, _mm_mul_ps (warped, gains));
        }

        const ZoSwinger<float>& swinger;
        const float scale;
        const __m128 scales, gains;
        const float gainValue;

        int segment = 0;
        float segmentEnd = -std::numeric_limits<float>::infinity();   // no position lies below it
        __m128 start = _mm_setzero_ps(), base = _mm_setzero_ps(), slope = _mm_setzero_ps();
    };
}

// processSteady and the warp in one pass. The four phases of a group are the group's start
// plus increments f <= 2f <= 3f <= 4f (f >= 0), so they only grow until a lane passes 1 and
// wraps; a lane above 1 puts lane 3 past the table's last segment, so such a group is worked
// lane by lane.
float ZoSimdPhasor::processSteadyWarped (float* out, int numSamples, const ZoSwinger<float>& swinger,
                                         float gain) noexcept
{
    const float f = targetIncrement;
    setSteadyLanes();

    const __m128 increments = _mm_loadu_ps (incrementLanes.data());
    SegmentWarp warp (swinger, gain);
    __m128 start = _mm_set1_ps (phase);   // the next group's start in all four lanes
    int i = 0;

    // Four groups at a time: the last group's lane 3 is the largest of all sixteen phases.
    for (; i + 16 <= numSamples; i += 16)
    {
        __m128 values[4];
        values[0] = _mm_add_ps (start, increments);

        for (int g = 1; g < 4; ++g)
            values[g] = _mm_add_ps (_mm_shuffle_ps (values[g - 1], values[g - 1], _MM_SHUFFLE (3, 3, 3, 3)), increments);

        const __m128 next = _mm_shuffle_ps (values[3], values[3], _MM_SHUFFLE (3, 3, 3, 3));

        if (warp.holds (_mm_cvtss_f32 (next)))
        {
            for (int g = 0; g < 4; ++g)
                warp.warpInSegment (values[g], out + i + 4 * g);

            start = next;
            continue;
        }

        for (int g = 0; g < 4; ++g)
            start = warp.warp (_mm_add_ps (start, increments), out + i + 4 * g);
    }

    for (; i + 4 <= numSamples; i += 4)
        start = warp.warp (_mm_add_ps (start, increments), out + i);

    phase = _mm_cvtss_f32 (start);
    phaseLanes.fill (phase);
    float last = phase;

    for (; i < numSamples; ++i)
    {
        phase = phase + f;
        last = phase - std::trunc (phase);
        out[i] = swinger.getSwungPhase (last) * gain;
    }

    phase = phase - std::floor (phase);
    return swinger.getSwungPhase (last);
}

// processGlide and the warp in one pass, for a glide whose increments never fall below 0 from
// a phase at or above 0: phase plus increment is then at least 0, so only a sum of 1 or more
// needs wrapping, and the phases only grow between wraps. The four phases of a group are
// summed straight on; when the fourth (the largest) stays below 1 nothing wrapped, otherwise
// the group is summed again sample by sample, with its wraps, and warped lane by lane.
float ZoSimdPhasor::processGlideWarped (float* out, int numSamples, const ZoSwinger<float>& swinger,
                                        float gain) noexcept
{
    const int ramp = std::min (rampCounter, numSamples);
    rampCounter -= ramp;
    const int stepped = rampCounter == 0 ? ramp - 1 : ramp;   // samples that add the ramp step

    float p = phase, increment = currentIncrement;
    const float rampIncrement = rampStep;
    SegmentWarp warp (swinger, gain);

    bool wrapped = false;

    auto advance = [&p, &wrapped] (float by)
    {
        const float x = p + by;

        if (x >= 1.0f)
        {
            wrapped = true;
            p = x - std::trunc (x);
        }
        else
        {
            p = x;
        }

        return p;
    };

    auto group = [&] (const float (&by)[4], float* to)
    {
        const float a = p + by[0];
        const float b = a + by[1];
        const float c = b + by[2];
        const float d = c + by[3];

        if (d < 1.0f)
        {
            p = d;
            warp.warp (_mm_setr_ps (a, b, c, d), to);
            return;
        }

        alignas (16) float lanes[4];

        for (int k = 0; k < 4; ++k)
            lanes[k] = advance (by[k]);

        warp.warpByLane (_mm_load_ps (lanes), to);
    };

    // Single samples; after a wrap among them the groups after them start a segment afresh.
    auto singles = [&] (int& i, int end, auto&& nextIncrement)
    {
        wrapped = false;

        for (; i < end; ++i)
            out[i] = swinger.getSwungPhase (advance (nextIncrement())) * gain;

        if (wrapped)
            warp.forget();
    };

    int i = 0;

    for (; i + 4 <= stepped; i += 4)
    {
        float by[4];

        for (auto& b : by)
            b = increment = increment + rampIncrement;

        group (by, out + i);
    }

    singles (i, stepped, [&] { return increment = increment + rampIncrement; });

    // On the glide's last sample the increment lands exactly on the target, and stays there.
    if (i < numSamples)
        increment = targetIncrement;

    const float steady[4] = { increment, increment, increment, increment };

    for (; i + 4 <= numSamples; i += 4)
        group (steady, out + i);

    singles (i, numSamples, [&] { return increment; });

    phase = p;
    currentIncrement = increment;
    return swinger.getSwungPhase (p);
}

//==============================================================================
// workEntry for four entries at a time. Only a group that straddles the ratio needs both of
// the two mappings.
template <>
int ZoSwinger<float>::fillWorkGroups() noexcept
{
    const __m128 r0 = _mm_set1_ps (ratio);
    const float a = pairStart, b = pairMiddle, c = pairEnd;
    const __m128 as = _mm_set1_ps (a), bs = _mm_set1_ps (b);
    const __m128 upperWidth = _mm_set1_ps (c - b), upperSpan = _mm_set1_ps (c - ratio);
    const __m128 lowerWidth = _mm_set1_ps (b - a), lowerSpan = _mm_set1_ps (ratio - a);
    const __m128 steps = _mm_set1_ps ((float) stepsPerPass);

    auto upper = [&] (__m128 r) { return _mm_add_ps (_mm_div_ps (_mm_mul_ps (_mm_sub_ps (r, r0), upperWidth), upperSpan), bs); };
    auto lower = [&] (__m128 r) { return _mm_add_ps (_mm_div_ps (_mm_mul_ps (_mm_sub_ps (r, as), lowerWidth), lowerSpan), as); };

    const float* positions = positionInPair.data();
    const float* offsets = pairOffset.data();
    float* work = workArray.data();

    auto store = [&] (int at, __m128 t)
    {
        _mm_storeu_ps (work + at, _mm_div_ps (_mm_add_ps (_mm_loadu_ps (offsets + at), t), steps));
    };

    auto group = [&] (int at, __m128 r, __m128 isUpper, int mask)
    {
        if (mask == 0xf)
            store (at, upper (r));
        else if (mask == 0)
            store (at, lower (r));
        else
            store (at, _mm_or_ps (_mm_and_ps (isUpper, upper (r)), _mm_andnot_ps (isUpper, lower (r))));
    };

    int i = 0;

    // Two groups at a time: most pairs of groups lie on one side of the ratio together.
    for (; i + 8 <= resolution; i += 8)
    {
        const __m128 first = _mm_loadu_ps (positions + i), second = _mm_loadu_ps (positions + i + 4);
        const __m128 firstUpper = _mm_cmpge_ps (first, r0), secondUpper = _mm_cmpge_ps (second, r0);
        const int masks = _mm_movemask_ps (firstUpper) | (_mm_movemask_ps (secondUpper) << 4);

        if (masks == 0xff)
        {
            store (i, upper (first));
            store (i + 4, upper (second));
        }
        else if (masks == 0)
        {
            store (i, lower (first));
            store (i + 4, lower (second));
        }
        else
        {
            group (i, first, firstUpper, masks & 0xf);
            group (i + 4, second, secondUpper, masks >> 4);
        }
    }

    for (; i + 4 <= resolution; i += 4)
    {
        const __m128 r = _mm_loadu_ps (positions + i);
        const __m128 isUpper = _mm_cmpge_ps (r, r0);
        group (i, r, isUpper, _mm_movemask_ps (isUpper));
    }

    return i;
}

// Four phases at a time where all four lie in the table segment of the group before: a
// position in [i, i + 1) with i + 1 at most 511 belongs to a phase from 0 to below 1, which
// needs no limit. The phases may run in any order, so both ends of the segment are checked;
// other groups are worked lane by lane.
template <>
int ZoSwinger<float>::warpGroups (float* samples, int numSamples, float gain) const noexcept
{
    if (! interpolate)
        return 0;

    const __m128 scales = _mm_set1_ps (scale);
    const __m128 gains = _mm_set1_ps (gain);
    __m128 segmentStart = _mm_setzero_ps(), segmentEnd = _mm_setzero_ps();   // an empty segment
    __m128 segmentBase = _mm_setzero_ps(), segmentSlope = _mm_setzero_ps();

    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 positions = _mm_mul_ps (_mm_loadu_ps (samples + i), scales);
        const __m128 inside = _mm_and_ps (_mm_cmpge_ps (positions, segmentStart), _mm_cmplt_ps (positions, segmentEnd));

        if (_mm_movemask_ps (inside) == 0xf)
        {
            const __m128 warped = _mm_add_ps (segmentBase, _mm_mul_ps (segmentSlope, _mm_sub_ps (positions, segmentStart)));
            _mm_storeu_ps (samples + i, _mm_mul_ps (warped, gains));
            continue;
        }

        const float last = samples[i + 3];

        for (int k = 0; k < 4; ++k)
            samples[i + k] = getSwungPhase (samples[i + k]) * gain;

        const float position = last * scale;

        if (last >= 0.0f && position < scale)
        {
            const int index = (int) position;
            const float base = table[(size_t) index];
            segmentStart = _mm_set1_ps ((float) index);
            segmentEnd = _mm_set1_ps ((float) index + 1.0f);
            segmentBase = _mm_set1_ps (base);
            segmentSlope = _mm_set1_ps (table[(size_t) index + 1] - base);
        }
    }

    return i;
}

#else

float ZoSimdPhasor::processSteadyWarped (float* out, int numSamples, const ZoSwinger<float>& swinger,
                                         float gain) noexcept
{
    processSteady (out, numSamples);
    return swinger.warp (out, numSamples, gain);
}

float ZoSimdPhasor::processGlideWarped (float* out, int numSamples, const ZoSwinger<float>& swinger,
                                        float gain) noexcept
{
    processGlide (out, numSamples);
    return swinger.warp (out, numSamples, gain);
}

#endif
