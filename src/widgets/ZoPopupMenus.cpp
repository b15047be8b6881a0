#include "widgets/ZoPopupMenus.h"

namespace ZoPopupMenus
{
    namespace
    {
        void showOnScreen (juce::PopupMenu menu, const juce::PopupMenu::Options& options, Callback callback)
        {
            menu.showMenuAsync (options, std::move (callback));
        }

        Show& currentShow()
        {
            static Show current = showOnScreen;
            return current;
        }
    }

    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, Callback callback)
    {
        currentShow() (menu, options, std::move (callback));
    }

    juce::Point<int> lastPressOnScreen()
    {
        return juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownPosition().roundToInt();
    }

    juce::PopupMenu::Options editorSizedOptions (int editorWidth, juce::Component& target, juce::Point<int> mouse)
    {
        return juce::PopupMenu::Options()
            .withMinimumWidth ((int) (0.075 * editorWidth))
            .withStandardItemHeight ((int) (0.026 * editorWidth))
            .withTargetComponent (&target)
            .withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 });
    }

    ScopedShow::ScopedShow (Show show) : previous (std::move (currentShow()))
    {
        currentShow() = std::move (show);
    }

    ScopedShow::~ScopedShow()
    {
        currentShow() = std::move (previous);
    }

    ScopedCapture::ScopedCapture()
        : recording ([this] (juce::PopupMenu menu, const juce::PopupMenu::Options& options, Callback callback)
                     {
                         shown.push_back ({ std::move (menu), options, std::move (callback) });
                     })
    {
    }

    void ScopedCapture::choose (int result)
    {
        jassert (! shown.empty());

        if (! shown.empty() && shown.back().callback)
            shown.back().callback (result);
    }
}
