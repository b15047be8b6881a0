// Writes the generated sources of the style code, or checks that the committed ones are what
// it would write:
//   - src/style/ZoNumberLabelData.cpp: the number-label outlines, set in the embedded font;
//   - src/resources/ZoIconData.cpp: every icon outline (tools/StyleIcons.cpp) in JUCE's binary
//     path form;
//   - src/resources/ZoLogoData.cpp: the editor's logos and the About box's small print
//     (tools/EditorArtwork.cpp);
//   - src/resources/ZoCaptionData.cpp: the bottom panel's caption outlines
//     (tools/PanelCaptions.cpp).
//
// Usage: kestrune_style_gen write|check <repository>/src
// "check" exits with 1 when a committed file differs from what would be written.

#include "EditorArtwork.h"
#include "PanelCaptions.h"
#include "StyleIcons.h"
#include "style/ZoCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>

namespace
{
    //==============================================================================
    // Layout of the labels: digits stand on the baseline with their flat tops 25.2 units
    // higher; each label is centred on x = 37 in a 74-unit layout, and a label wider than
    // that is squeezed, to no less than 0.95 of its natural width.
    constexpr float digitHeight = 25.2f;
    constexpr float baseline = 23.936f;
    constexpr float layoutWidth = 74.0f;
    constexpr float minimumSqueeze = 0.95f;

    // The one entry that is kept exactly as it was first drawn: swgTxts[99], the label -1.
    const char* const minusOneEntry = "m 24.202 13.676 l 24.202 11.948 37.162 11.948 37.162 13.676 z "
                                      "m 47.818 -1.264 l 49.438 -1.264 49.438 23.936 47.53 23.936 47.53 0.824 "
                                      "41.698 2.66 41.23 1.004 z";

    const char* const clockLabels[] = { "1/1", "1/2", "1/3", "1/4", "1/6", "1/8", "1/12",
                                        "1/16", "1/24", "1/32", "1/48", "1/64", "1/96", "1/128" };

    juce::String signedLabel (int value)
    {
        if (value < 0)
            return juce::String::charToString (0x2212) + juce::String (-value); // a true minus sign

        return (value > 0 ? "+" : "") + juce::String (value);
    }

    class LabelSetter
    {
    public:
        explicit LabelSetter (juce::Typeface::Ptr face)
            : font (face)
        {
            // Scale the font so that a flat-topped digit is digitHeight tall.
            font.setHeight (100.0f);
            const auto seven = outlineOf ("7").getBounds();
            font.setHeight (100.0f * digitHeight / seven.getHeight());
        }

        juce::String entryFor (const juce::String& label) const
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, label, 0.0f, 0.0f);

            const auto n = glyphs.getNumGlyphs();
            const auto left = glyphs.getGlyph (0).getLeft();
            const auto width = glyphs.getGlyph (n - 1).getRight() - left;
            const auto squeeze = juce::jlimit (minimumSqueeze, 1.0f, layoutWidth / width);

            juce::Path outline;
            glyphs.createPath (outline);
            outline.applyTransform (juce::AffineTransform::translation (-left - width * 0.5f, 0.0f)
                                        .scaled (squeeze, 1.0f)
                                        .translated (layoutWidth * 0.5f, baseline));

            return StyleIcons::roundCoordinates (outline).toString();
        }

    private:
        juce::Path outlineOf (const juce::String& text) const
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, text, 0.0f, 0.0f);
            juce::Path outline;
            glyphs.createPath (outline);
            return outline;
        }

        juce::Font font;
    };

    void writeTable (juce::String& out, const char* name, const juce::StringArray& labels,
                     const juce::StringArray& entries)
    {
        out << "const std::array<juce::String, " << entries.size() << "> " << name << " { {\n";

        for (int i = 0; i < entries.size(); ++i)
            out << "    \"" << entries[i] << "\", // " << labels[i].replace (juce::String::charToString (0x2212), "-") << "\n";

        out << "} };\n";
    }

    juce::String numberLabelSource (juce::Typeface::Ptr face)
    {
        const LabelSetter setter (face);

        juce::StringArray swgLabels, swgEntries, clkLabels, clkEntries, numbLabels, numbEntries;

        for (int value = -100; value <= 100; ++value)
        {
            swgLabels.add (signedLabel (value));
            swgEntries.add (value == -1 ? juce::String (minusOneEntry) : setter.entryFor (signedLabel (value)));
        }

        for (const auto* label : clockLabels)
        {
            clkLabels.add (label);
            clkEntries.add (setter.entryFor (label));
        }

        for (int value = 0; value < 128; ++value)
        {
            numbLabels.add (juce::String (value));
            numbEntries.add (setter.entryFor (juce::String (value)));
        }

        juce::String out;
        out << "// Generated by tools/GenerateStyleData.cpp from the embedded font; do not edit.\n"
               "// Regenerate with: kestrune_style_gen write <repository>/src\n"
               "\n"
               "#include \"style/ZoNumberLabels.h\"\n"
               "\n";
        writeTable (out, "swgTxts", swgLabels, swgEntries);
        out << "\n";
        writeTable (out, "clkTxts", clkLabels, clkEntries);
        out << "\n";
        writeTable (out, "numbTxts", numbLabels, numbEntries);
        return out;
    }

    //==============================================================================
    // `size` bytes as a C array of the given element type, with its size beside it (less a
    // terminating zero the data carries, when `terminated`).
    void writeBytes (juce::String& out, const char* type, const char* name, const void* data, size_t size,
                     bool terminated = false)
    {
        const auto* bytes = static_cast<const unsigned char*> (data);

        out << "const " << type << " " << name << "[] = {";

        for (size_t i = 0; i < size; ++i)
            out << (i % 16 == 0 ? "\n    " : " ") << (int) bytes[i] << (i + 1 < size ? "," : "");

        out << "\n};\n"
            << "const std::size_t " << name << "Size = sizeof (" << name << ")" << (terminated ? " - 1" : "") << ";\n";
    }

    void writeIcon (juce::String& out, const char* name, const juce::Path& icon)
    {
        juce::MemoryOutputStream data;
        icon.writePathToStream (data);
        writeBytes (out, "unsigned char", name, data.getData(), data.getDataSize());
    }

    juce::String iconSource (juce::Typeface::Ptr face)
    {
        juce::String out;
        out << "// Generated by tools/GenerateStyleData.cpp; do not edit.\n"
               "// Regenerate with: kestrune_style_gen write <repository>/src\n"
               "\n"
               "#include \"resources/ZoIconData.h\"\n"
               "\n"
               "namespace ZoIconData\n"
               "{\n";
        const auto icons = StyleIcons::makeAll (face);

        for (size_t i = 0; i < icons.size(); ++i)
        {
            if (i > 0)
                out << "\n";

            writeIcon (out, icons[i].name, icons[i].outline);
        }

        out << "}\n";
        return out;
    }

    juce::String logoSource (juce::Typeface::Ptr face)
    {
        juce::String out;
        out << "// Generated by tools/GenerateStyleData.cpp from tools/EditorArtwork.cpp; do not edit.\n"
               "// Regenerate with: kestrune_style_gen write <repository>/src\n"
               "\n"
               "#include \"resources/ZoLogoData.h\"\n"
               "\n"
               "namespace ZoLogoData\n"
               "{\n";

        // The SVG text with a terminating zero that its size leaves out.
        const auto svg = EditorArtwork::wordmarkSvg (face);
        writeBytes (out, "char", "kestrune2_svg", svg.toRawUTF8(), svg.getNumBytesAsUTF8() + 1, true);
        out << "\n";

        const auto png = EditorArtwork::markPng();
        writeBytes (out, "unsigned char", "logoright_png", png.getData(), png.getSize());
        out << "\n";

        out << "// " << EditorArtwork::smallPrintText << "\n";
        writeIcon (out, "svgC", EditorArtwork::smallPrint (face));

        out << "}\n";
        return out;
    }

    juce::String captionSource (juce::Typeface::Ptr face)
    {
        juce::String out;
        out << "// Generated by tools/GenerateStyleData.cpp from tools/PanelCaptions.cpp; do not edit.\n"
               "// Regenerate with: kestrune_style_gen write <repository>/src\n"
               "\n"
               "#include \"resources/ZoCaptionData.h\"\n"
               "\n"
               "namespace ZoCaptionData\n"
               "{\n";

        out << "const char* const controlBlockCaptions[7] = {\n";

        for (const auto& caption : PanelCaptions::controlBlockCaptions (face))
            out << "    // " << caption.word << "\n    \"" << caption.outline.toString() << "\",\n";

        const auto pattern = PanelCaptions::patternCaption (face);
        out << "};\n\n// " << pattern.word << "\nconst char* const patternCaption =\n    \""
            << pattern.outline.toString() << "\";\n}\n";
        return out;
    }

    //==============================================================================
    bool writeOrCheck (bool write, const juce::File& file, const juce::String& text)
    {
        if (write)
        {
            if (file.replaceWithText (text, false, false, "\n"))
                return true;

            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return false;
        }

        const auto committed = file.loadFileAsString();

        if (committed == text)
            return true;

        const auto a = juce::StringArray::fromLines (committed);
        const auto b = juce::StringArray::fromLines (text);
        int line = 0;

        while (line < juce::jmin (a.size(), b.size()) && a[line] == b[line])
            ++line;

        std::cerr << file.getFullPathName() << " is out of date from line " << line + 1
                  << "; run: kestrune_style_gen write <repository>/src\n";
        return false;
    }
}

int main (int argc, char** argv)
{
    const juce::String mode (argc > 1 ? argv[1] : "");

    if (argc != 3 || (mode != "write" && mode != "check"))
    {
        std::cerr << "usage: kestrune_style_gen write|check <repository>/src\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    const juce::File sourceRoot (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    ZoCLAF_Base style;
    const auto face = style.getTypefaceForFont (juce::Font ("Regular", 10.0f, juce::Font::plain));

    const auto write = mode == "write";
    auto ok = writeOrCheck (write, sourceRoot.getChildFile ("style/ZoNumberLabelData.cpp"), numberLabelSource (face));
    ok = writeOrCheck (write, sourceRoot.getChildFile ("resources/ZoIconData.cpp"), iconSource (face)) && ok;
    ok = writeOrCheck (write, sourceRoot.getChildFile ("resources/ZoLogoData.cpp"), logoSource (face)) && ok;
    ok = writeOrCheck (write, sourceRoot.getChildFile ("resources/ZoCaptionData.cpp"), captionSource (face)) && ok;

    return ok ? 0 : 1;
}
