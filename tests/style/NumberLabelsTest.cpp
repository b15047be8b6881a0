/*
 * Checks the number-label outlines stored as text in swgTxts, clkTxts and numbTxts. Each entry
 * must follow a strict path grammar and round-trip through juce::Path. Every label must share one
 * baseline and digit top, and widths must rank as their glyphs do. ZoNumberLabels::draw must fit
 * an outline, centred, into a box. In swgTxts the index is the value plus 100, as swgTxts[100]
 * equals numbTxts[0]; numbTxts is indexed by value.
 */
#include "StyleTestSupport.h"

#include "style/ZoNumberLabels.h"

#include <regex>

namespace
{
    // Pairs a table with a pointer and count, so the loops below can report failures as
    // name[index].
    struct Table
    {
        const char* name;
        const juce::String* entries;
        int size;
    };

    const Table tables[] = {
        { "swgTxts", swgTxts.data(), (int) swgTxts.size() },
        { "clkTxts", clkTxts.data(), (int) clkTxts.size() },
        { "numbTxts", numbTxts.data(), (int) numbTxts.size() },
    };

    // Checks the text form that juce::Path::toString writes for a non-zero-winding path made
    // only of closed sub-paths of lines and quadratic curves; returns what is wrong, or "".
    std::string grammarFault (const juce::String& entry)
    {
        if (entry.isEmpty())
            return "empty";

        if (entry.startsWithChar (' ') || entry.endsWithChar (' ') || entry.contains ("  "))
            return "spacing";

        // A plain number has an optional minus, no leading zeros, and at most three decimals with
        // no trailing zero. So "23.936" and "-1.264" pass, while "1.50", "01" and "2." fail.
        static const std::regex number (R"(-?(0|[1-9][0-9]*)(\.[0-9]{0,2}[1-9])?)");

        // command is the last command seen, and coordinates counts the numbers taken into its
        // current group. subPathOpen is true from an m until the next z.
        char command = 0;
        int coordinates = 0;
        bool subPathOpen = false;
        const auto tokens = juce::StringArray::fromTokens (entry, " ", {});

        // Reading tokens[0] is sound here because an empty entry has already returned.
        if (tokens[0] != "m")
            return "does not start with m";

        for (const auto& token : tokens)
        {
            if (token.length() == 1 && juce::String ("mlqz").containsChar (token[0]))
            {
                // A command arriving part way through a group of numbers means the previous group
                // was incomplete.
                if (coordinates != 0)
                    return "a command cut short before " + token.toStdString();

                command = (char) token[0];

                if (command == 'm' && subPathOpen)
                    return "a sub-path left open";

                // Any command but z leaves the sub-path open, so a later m without a z in between
                // is caught above.
                subPathOpen = command != 'z';
                continue;
            }

            if (! std::regex_match (token.toStdString(), number))
                return "not a plain number: " + token.toStdString();

            if (command == 0 || command == 'z')
                return "a number outside any command";

            // A q takes a control point and an end point, four numbers; m and l take one point.
            // For "q 1 2 3 4" the count runs 1, 2, 3 and wraps to 0 on the fourth number.
            const int arity = command == 'q' ? 4 : 2;
            coordinates = (coordinates + 1) % arity;

            // A repeated command is written once; a repeated m would open a new sub-path
            // without closing the last.
            if (coordinates == 0 && command == 'm')
                command = 'l';
        }

        if (coordinates != 0)
            return "the last command is cut short";

        if (subPathOpen)
            return "the last sub-path is not closed";

        return {};
    }

    // Counts sub-paths by their startNewSubPath elements, so a sign drawn as its own shape adds
    // one.
    int countSubPaths (const juce::Path& p)
    {
        int count = 0;

        for (juce::Path::Iterator it (p); it.next();)
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                ++count;

        return count;
    }

    juce::Rectangle<float> boundsOf (const juce::String& entry)
    {
        return ZoNumberLabels::restore (entry).getBounds();
    }

    // These are the y values the minus-one outline below reaches: 23.936 at its foot and −1.264 at
    // its top.
    constexpr float baseline = 23.936f;
    constexpr float digitTop = -1.264f;
}

TEST (NumberLabels, TablesHoldEveryLabelInTheTextFormOfClosedOutlines)
{
    // 201 signed values, 14 clock labels and 128 plain numbers.
    EXPECT_EQ (swgTxts.size(), 201u);
    EXPECT_EQ (clkTxts.size(), 14u);
    EXPECT_EQ (numbTxts.size(), 128u);

    for (const auto& table : tables)
    {
        for (int i = 0; i < table.size; ++i)
        {
            const auto& entry = table.entries[i];
            EXPECT_EQ (grammarFault (entry), "") << table.name << "[" << i << "]";
            // Besides the grammar, each entry must stay under 2048 characters.
            EXPECT_LT (entry.length(), 2048) << table.name << "[" << i << "]";

            // The text is exactly what JUCE writes for the outline it holds.
            juce::Path restored;
            restored.restoreFromString (entry);
            EXPECT_EQ (restored.toString(), entry) << table.name << "[" << i << "]";
        }
    }
}

TEST (NumberLabels, MinusOneIsKeptAsFirstDrawn)
{
    EXPECT_EQ (swgTxts[99],
               "m 24.202 13.676 l 24.202 11.948 37.162 11.948 37.162 13.676 z m 47.818 -1.264 l 49.438 -1.264 "
               "49.438 23.936 47.53 23.936 47.53 0.824 41.698 2.66 41.23 1.004 z");

    // Worked: the outline runs from y −1.264 to 23.936, which is 25.2 high, and from x 24.202 to
    // 49.438, which is 25.236 wide; both are within 0.05 of 25.2.
    const auto bounds = boundsOf (swgTxts[99]);
    EXPECT_NEAR (bounds.getWidth(), 25.2f, 0.05f);
    EXPECT_NEAR (bounds.getHeight(), 25.2f, 0.05f);
}

TEST (NumberLabels, LabelsStandOnOneBaselineAndAreAsWideAsTheirGlyphs)
{
    // Every number label has digits standing on the baseline and reaching up to the digit
    // top (curved digits overshoot a little); the clock labels' slashes may reach further.
    for (const auto& table : tables)
    {
        for (int i = 0; i < table.size; ++i)
        {
            const auto b = boundsOf (table.entries[i]);
            const auto isClock = table.entries == clkTxts.data();
            // The top must lie within 0.3 of digitTop − 0.25, so between −1.814 and −1.214. The
            // bottom must reach the baseline, and only clock labels may end more than 0.5 below
            // it.
            EXPECT_NEAR (b.getY(), digitTop - 0.25f, 0.3f) << table.name << "[" << i << "]";
            EXPECT_GE (b.getBottom(), baseline - 0.01f) << table.name << "[" << i << "]";

            if (! isClock)
                EXPECT_LE (b.getBottom(), baseline + 0.5f) << table.name << "[" << i << "]";
        }
    }

    // Zero reads the same from both tables, and so do the digits of +1 and 1.
    EXPECT_EQ (swgTxts[100], numbTxts[0]);
    // The sign of +1 or −1 adds exactly one sub-path to the digit 1.
    EXPECT_EQ (countSubPaths (ZoNumberLabels::restore (swgTxts[101])),
               countSubPaths (ZoNumberLabels::restore (numbTxts[1])) + 1);
    EXPECT_EQ (countSubPaths (ZoNumberLabels::restore (swgTxts[99])),
               countSubPaths (ZoNumberLabels::restore (numbTxts[1])) + 1);

    struct Narrower { juce::String a, b; float ratio; };
    const Narrower widths[] = {
        { numbTxts[1], numbTxts[0], 0.7f },   // 1 is much narrower than 0
        { numbTxts[7], numbTxts[17], 0.6f },
        { numbTxts[17], numbTxts[117], 0.8f },
        { numbTxts[1], swgTxts[101], 0.5f },  // the plus sign adds width
        { swgTxts[101], swgTxts[200], 0.6f },
        { clkTxts[0], clkTxts[13], 0.6f },    // 1/1 against 1/128
        { clkTxts[3], clkTxts[7], 0.8f },     // 1/4 against 1/16
    };

    // Each first label must be narrower than ratio times the second's width; for example 1 must be
    // below 0.7 of the width of 0.
    for (const auto& w : widths)
        EXPECT_LT (boundsOf (w.a).getWidth(), w.ratio * boundsOf (w.b).getWidth()) << w.a << "\n" << w.b;

    // A slash makes a clock label taller than a plain number.
    EXPECT_GT (boundsOf (clkTxts[0]).getHeight(), boundsOf (numbTxts[11]).getHeight() + 1.0f);
}

TEST (NumberLabels, DrawingFitsTheOutlineIntoTheBox)
{
    using namespace StyleTestSupport;

    struct Case { juce::String entry; juce::Rectangle<float> box; };
    const Case cases[] = {
        { numbTxts[7], { 20.0f, 10.0f, 60.0f, 13.0f } },
        { numbTxts[127], { 10.0f, 5.0f, 80.0f, 29.0f } },
        { clkTxts[13], { 10.0f, 10.0f, 40.0f, 29.0f } },   // limited by its width
    };

    for (const auto& c : cases)
    {
        const auto image = paint (100, 40, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
        {
            ZoNumberLabels::draw (g, c.entry, c.box, juce::Colours::white);
        });

        const auto ink = inkBounds (image, juce::Colours::black, 40).toFloat();
        const auto outline = boundsOf (c.entry);
        const auto scale = juce::jmin (c.box.getWidth() / outline.getWidth(), c.box.getHeight() / outline.getHeight());

        // The ink must lie within the box grown by one pixel and be centred on it within 1.5. It
        // must also match the outline scaled by the smaller of the two box ratios, within 2
        // pixels.
        EXPECT_TRUE (c.box.expanded (1.0f).contains (ink)) << ink.toString();
        EXPECT_NEAR (ink.getCentreX(), c.box.getCentreX(), 1.5f);
        EXPECT_NEAR (ink.getCentreY(), c.box.getCentreY(), 1.5f);
        EXPECT_NEAR (ink.getWidth(), outline.getWidth() * scale, 2.0f);
        EXPECT_NEAR (ink.getHeight(), outline.getHeight() * scale, 2.0f);
    }

    // A zero-width box and an empty entry both draw nothing at all.
    const auto nothing = paint (40, 40, juce::Colours::black, 1.0f, [&] (juce::Graphics& g)
    {
        ZoNumberLabels::draw (g, numbTxts[8], { 10.0f, 10.0f, 0.0f, 13.0f }, juce::Colours::white);
        ZoNumberLabels::draw (g, {}, { 10.0f, 10.0f, 20.0f, 13.0f }, juce::Colours::white);
    });
    EXPECT_TRUE (inkBounds (nothing, juce::Colours::black, 0).isEmpty());
}
