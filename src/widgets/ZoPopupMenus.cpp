#include "widgets/ZoPopupMenus.h"
#include "widgets/ZoMenuHighlightKeeper.h"

#include <memory>

namespace ZoPopupMenus
{
    namespace
    {
        // The index among the menu's items of the one that the menu's keys light first when
        // nothing is lit (an item that can be picked, or a submenu), or -1.
        int firstItemTheKeysLight (const juce::PopupMenu& menu)
        {
            int index = 0;

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++index)
            {
                const auto& item = it.getItem();
                const auto canBePicked = item.itemID != 0 && ! item.isSeparator && ! item.isSectionHeader;
                const auto opensSubmenu = item.subMenu != nullptr && item.subMenu->getNumItems() > 0;

                if (item.isEnabled && (canBePicked || opensSubmenu))
                    return index;
            }

            return -1;
        }

        int idAt (const juce::PopupMenu& menu, int index)
        {
            int i = 0;

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++i)
                if (i == index)
                    return it.getItem().itemID;

            return 0;
        }
    }

    // A menu that opens with its first item lit keeps it lit until the pointer reaches another
    // item (ZoMenuHighlightKeeper), made before the menu so that it hears of the mouse after the
    // menu does. JUCE makes, shows and makes modal the menu's window within showMenuAsync: the
    // modal component that has come is that window.
    void showOnScreen (juce::PopupMenu menu, const juce::PopupMenu::Options& options, Callback callback)
    {
        const auto lit = options.getInitiallySelectedItemId();
        const auto index = firstItemTheKeysLight (menu);

        if (lit == 0 || index < 0 || idAt (menu, index) != lit)
        {
            menu.showMenuAsync (options, std::move (callback));
            return;
        }

        auto keeper = std::make_shared<ZoMenuHighlightKeeper>();
        const auto openBefore = juce::Component::getNumCurrentlyModalComponents();

        menu.showMenuAsync (options, [keeper, callback = std::move (callback)] (int result)
        {
            if (callback)
                callback (result);
        });

        if (juce::Component::getNumCurrentlyModalComponents() > openBefore)
            if (auto* window = juce::Component::getCurrentlyModalComponent())
                keeper->keep (*window, index);
    }

    namespace
    {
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

    namespace
    {
        // The height of an item as JUCE's menu window makes it (an item of our menus is no
        // custom component of its own), in the menu's units.
        int itemHeight (const juce::PopupMenu::Item& item, const juce::PopupMenu::Options& options, juce::LookAndFeel& style)
        {
            int width = 80, height = 16;

            if (item.customComponent != nullptr)
                item.customComponent->getIdealSize (width, height);
            else if (item.isSectionHeader)
            {
                style.getIdealPopupMenuItemSizeWithOptions (item.text, false, -1, width, height, options);
                height += height / 2;
            }
            else
                style.getIdealPopupMenuItemSizeWithOptions (item.text, item.isSeparator, options.getStandardItemHeight(),
                                                            width, height, options);

            return juce::jlimit (1, 600, height);
        }

        // The lit item's top and bottom below the menu's top edge (its border included), in the
        // menu's units: the first item that can be picked, or the first item.
        juce::Range<int> litItemSpan (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, juce::LookAndFeel& style)
        {
            const auto lit = firstPickableItem (menu);
            auto top = style.getPopupMenuBorderSizeWithOptions (options);

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            {
                const auto height = itemHeight (it.getItem(), options, style);

                if (lit == 0 || it.getItem().itemID == lit)
                    return { top, top + height };

                top += height;
            }

            return { top, top + 1 };
        }
    }

    juce::PopupMenu::Options editorSizedOptions (const juce::PopupMenu& menu, int editorWidth,
                                                 juce::Component& target, juce::Point<int> mouse)
    {
        const auto options = juce::PopupMenu::Options()
                                 .withMinimumWidth ((int) (0.075 * editorWidth))
                                 .withStandardItemHeight ((int) (0.026 * editorWidth))
                                 .withTargetComponent (&target)
                                 .withInitiallySelectedItem (firstPickableItem (menu));

        // The menu's window comes from the default style (no style is set on our menus); it is
        // drawn at the target component's scale, and the target area is given on the screen
        // and divided by that scale. The area is worked out in the menu's units, so that the
        // rounding of the area to whole pixels either way moves the menu by a unit at most.
        auto& style = juce::LookAndFeel::getDefaultLookAndFeel();
        auto scale = style.shouldPopupMenuScaleWithTargetComponent (options)
                         ? juce::Component::getApproximateScaleFactorForComponent (&target)
                         : 1.0f;

        if (! (scale > 0.0f))
            scale = 1.0f;

        const auto lit = litItemSpan (menu, options, style);
        const auto pointer = mouse.toFloat() / scale;

        // Where the menu opens below: its top left corner such that the pointer lies in the
        // middle of the lit item's height, as far inside its left edge as that.
        const auto inset = (float) lit.getLength() / 2.0f;
        const juce::Point<float> corner (pointer.x - inset, pointer.y - (float) lit.getStart() - inset);

        // One unit square whose bottom edge is where the menu's top edge goes when the menu
        // opens below it, and whose top edge, where the menu's bottom edge goes when it opens
        // above it: the pointer then lies as far below the menu as it would lie below the
        // menu's top edge (and a unit further).
        const juce::Rectangle<float> area (corner.x, corner.y - 1.0f, 1.0f, 1.0f);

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
