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

    int firstPickableItem (const juce::PopupMenu& menu)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.itemID != 0 && item.isEnabled && ! item.isSeparator && ! item.isSectionHeader
                && item.subMenu == nullptr)
                return item.itemID;
        }

        return 0;
    }

    juce::PopupMenu::Options editorSizedOptions (const juce::PopupMenu& menu, int editorWidth,
                                                 juce::Component& target, juce::Point<int> mouse)
    {
        const auto options = juce::PopupMenu::Options()
                                 .withMinimumWidth ((int) (0.075 * editorWidth))
                                 .withStandardItemHeight ((int) (0.026 * editorWidth))
                                 .withTargetComponent (&target)
                                 .withInitiallySelectedItem (firstPickableItem (menu));

        // How far inside the first item the pointer lies, in the menu's units.
        constexpr float pointerInset = 4.0f;

        // The menu's window comes from the default style (no style is set on our menus); it is
        // drawn at the target component's scale, and the target area is given on the screen
        // and divided by that scale. The area is worked out in the menu's units: the pointer
        // then lies `pointerInset` units inside the first item, after the menu's top border,
        // whatever the rounding of the area to whole pixels either way.
        auto& style = juce::LookAndFeel::getDefaultLookAndFeel();
        auto scale = style.shouldPopupMenuScaleWithTargetComponent (options)
                         ? juce::Component::getApproximateScaleFactorForComponent (&target)
                         : 1.0f;

        if (! (scale > 0.0f))
            scale = 1.0f;

        const auto border = (float) style.getPopupMenuBorderSizeWithOptions (options);
        const auto pointer = mouse.toFloat() / scale;

        // One unit square whose bottom edge is where the menu's top edge goes when the menu
        // opens below it, and whose top edge, where the menu's bottom edge goes when it opens
        // above it, lies above the pointer.
        const juce::Rectangle<float> area (pointer.x - pointerInset, pointer.y - border - pointerInset - 1.0f,
                                           1.0f, 1.0f);

        return options.withTargetScreenArea ((area * scale).getSmallestIntegerContainer());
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
