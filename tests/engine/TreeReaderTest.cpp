/*
 * Checks that ZoTreeReader looks up a ValueTree's properties by name, handing back a pointer to
 * the tree's own stored value, and null for any key the tree lacks. A helper builds a tree whose
 * properties k0 upward hold their own index. The tests then remove, append and query keys, and
 * also cover an invalid tree, an empty one and one with a single property.
 */
#include "engine/ZoTreeReader.h"

#include <gtest/gtest.h>

namespace
{
    juce::ValueTree lanes (int count)
    {
        juce::ValueTree tree ("snap1");

        for (int i = 0; i < count; ++i)
            tree.setProperty ("k" + juce::String (i), i, nullptr);

        return tree;
    }
}

TEST (TreeReader, FindsEveryKeyInAnyOrder)
{
    auto tree = lanes (40);
    tree.removeProperty ("k7", nullptr);     // the list closes up behind a removed key
    tree.setProperty ("late", "x", nullptr);

    ZoTreeReader reader (tree);
    EXPECT_TRUE (reader.readsInPlace());

    // Mixes forward, backward, repeated and appended keys so that each lookup must succeed
    // whatever key was asked for before it.
    const char* order[] = { "k0", "k1", "k2", "k39", "k3", "late", "k5", "k4", "k4", "k0", "k38" };

    for (auto* key : order)
    {
        SCOPED_TRACE (key);
        const auto* value = reader.find (key);
        ASSERT_NE (value, nullptr);
        EXPECT_EQ (*value, tree.getProperty (key));
        // The pointer must be the tree's own storage for the value, not a copy of it.
        EXPECT_EQ (value, tree.getPropertyPointer (key));
    }

    EXPECT_EQ (reader.find ("k7"), nullptr);
    EXPECT_EQ (reader.find ("absent"), nullptr);
    EXPECT_NE (reader.find ("k8"), nullptr);
}

TEST (TreeReader, EmptyInvalidAndOnePropertyTrees)
{
    ZoTreeReader invalid { juce::ValueTree() };
    EXPECT_EQ (invalid.find ("k0"), nullptr);

    ZoTreeReader empty { juce::ValueTree ("snap2") };
    EXPECT_EQ (empty.find ("k0"), nullptr);

    const auto one = lanes (1);
    ZoTreeReader single (one);
    EXPECT_TRUE (single.readsInPlace());
    ASSERT_NE (single.find ("k0"), nullptr);
    EXPECT_EQ ((int) *single.find ("k0"), 0);
    EXPECT_EQ (single.find ("k1"), nullptr);
}
