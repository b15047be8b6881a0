#include "x11/ZoXlib.h"

#include "x11/ZoPointer.h"

#include <optional>
#include <utility>

namespace ZoPointer
{
    namespace
    {
        constexpr unsigned int anyButton = Button1Mask | Button2Mask | Button3Mask;

        // What the server says of the pointer, relative to `window`: the child of that window it
        // is in, its place on the screen (physical pixels) and the buttons held. The caller
        // holds JUCE's X lock.
        struct Query
        {
            ::Window child = 0;
            int rootX = 0, rootY = 0;
            unsigned int mask = 0;
        };

        std::optional<Query> queryPointer (::Display* display, ::Window window)
        {
            auto* x = juce::X11Symbols::getInstance();
            ::Window root = 0;
            int windowX = 0, windowY = 0;
            Query q;

            if (x->xQueryPointer (display, window, &root, &q.child, &q.rootX, &q.rootY, &windowX, &windowY, &q.mask) == False)
                return std::nullopt;

            return q;
        }

        ::Window rootOf (::Display* display)
        {
            auto* x = juce::X11Symbols::getInstance();
            return x->xRootWindow (display, x->xDefaultScreen (display));
        }

        // One round trip to the X server gives both the pointer and its buttons (JUCE asks
        // once for each). The position is turned into the coordinates JUCE's mouse source
        // reports. Nothing without JUCE's connection to a display.
        std::optional<Reading> askTheServer()
        {
            auto* display = ZoXlib::jucesDisplay();

            if (display == nullptr)
                return std::nullopt;

            const juce::XWindowSystemUtilities::ScopedXLock lock;
            const auto q = queryPointer (display, rootOf (display));

            if (! q.has_value())
                return std::nullopt;

            auto& desktop = juce::Desktop::getInstance();
            const auto logical = desktop.getDisplays().physicalToLogical (juce::Point<float> ((float) q->rootX, (float) q->rootY));
            return Reading { logical / desktop.getGlobalScaleFactor(), (q->mask & anyButton) != 0 };
        }

        // The reading that a SharedReading keeps, and how many are open.
        struct Sharing
        {
            int depth = 0;
            std::optional<Reading> reading;
        };

        Sharing& sharing()
        {
            static Sharing s;
            return s;
        }

        Source& source()
        {
            static Source s;
            return s;
        }

        // The pointer and its buttons: asked of the server (or, without an answer from it, of
        // JUCE). Unlike JUCE's real-time modifiers, this leaves JUCE's own record of the buttons
        // (kept from the events it has handled) as it is.
        Reading fromTheServer()
        {
            if (const auto reading = askTheServer())
                return *reading;

            return { juce::Desktop::getInstance().getMainMouseSource().getScreenPosition(),
                     juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown() };
        }

        // A reading from the source, once per SharedReading.
        Reading current()
        {
            auto& shared = sharing();

            if (shared.depth > 0 && shared.reading.has_value())
                return *shared.reading;

            const auto reading = source() != nullptr ? source()() : fromTheServer();

            if (shared.depth > 0)
                shared.reading = reading;

            return reading;
        }
    }

    SharedReading::SharedReading()
    {
        ++sharing().depth;
    }

    SharedReading::~SharedReading()
    {
        if (--sharing().depth == 0)
            sharing().reading.reset();
    }

    Source setSource (Source newSource)
    {
        return std::exchange (source(), std::move (newSource));
    }

    juce::Point<int> positionIn (const juce::Component& c)
    {
        return c.getLocalPoint (nullptr, current().position).roundToInt();
    }

    bool anyButtonDown()
    {
        return current().buttonDown;
    }

    bool buttonHeldOutsideOurWindows()
    {
        auto* display = ZoXlib::jucesDisplay();

        if (display == nullptr)
            return false;

        const juce::XWindowSystemUtilities::ScopedXLock lock;
        const auto atRoot = queryPointer (display, rootOf (display));

        if (! atRoot.has_value() || (atRoot->mask & anyButton) == 0)
            return false;

        // Down the windows under the pointer, from the top-level one, to the innermost.
        for (auto window = atRoot->child; window != 0;)
        {
            if (ZoXlib::isJucesWindow (window))
                return false;

            const auto inside = queryPointer (display, window);

            if (! inside.has_value())
                break;

            window = inside->child;
        }

        return true;
    }
}
