#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>

// Shapes a style makes once for a key (a cell's size, a bar's rectangle) and draws again at
// every paint of a cell with that key, instead of building them anew each time. Holds at most
// `capacity` keys: a key past that starts it again empty, so a cache that sees ever new keys
// (bars dragged through every value) stays small, and one whose keys repeat keeps them all.
// A key must identify everything the shapes are made from: nothing is ever checked again.
// Message thread only, like the styles that hold one.
template <typename Key, typename Shapes, std::size_t capacity>
class ZoShapeCache
{
public:
    // The shapes for `key`, made by `make` (a callable returning Shapes) when not held. The
    // reference holds until the next call.
    template <typename Make>
    const Shapes& get (const Key& key, Make&& make)
    {
        if (auto found = entries.find (key); found != entries.end())
            return found->second;

        if (entries.size() >= capacity)
            entries.clear();

        return entries.emplace (key, make()).first->second;
    }

    std::size_t size() const noexcept { return entries.size(); }

    // A coordinate as part of a key: its bits, so that keys compare exactly and in order
    // whatever the value (a NaN too).
    static std::uint32_t bitsOf (float value) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        return bits;
    }

private:
    std::map<Key, Shapes> entries;
};
