#include "widgets/ZoPopupMenus.h"

namespace ZoPopupMenus
{
    namespace
    {
        ScopedCapture*& capture()
        {
            static ScopedCapture* current = nullptr;
            return current;
        }
    }

    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback callback)
    {
        if (auto* c = capture())
        {
            c->shown.push_back ({ menu, options, std::move (callback) });
            return;
        }

        juce::PopupMenu shown (menu);
        shown.showMenuAsync (options, std::move (callback));
    }

    ScopedCapture::ScopedCapture() : previous (capture())
    {
        capture() = this;
    }

    ScopedCapture::~ScopedCapture()
    {
        capture() = previous;
    }

    void ScopedCapture::choose (int result)
    {
        jassert (! shown.empty());

        if (! shown.empty() && shown.back().callback)
            shown.back().callback (result);
    }
}
