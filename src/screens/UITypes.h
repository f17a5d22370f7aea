#pragma once

namespace blockshot {

// Screen ids.
enum class EUiId : int {
    Null = 0,
    ID_MainPanel = 1,
    ID_GamePanel = 2,
    ID_EndPanel = 3,
    ID_AttributePanel = 4,
    ID_SuitPanel = 5,
    ID_TipsPanel = 6,
};
inline constexpr int kScreenIdCount = 7;  // Null and every screen

// What showing a screen does to the other shown screens.
enum class EUIShowMode : int {
    doNothing = 0,        // the new screen lies over what is shown
    hideAllOutAbove = 1,  // hide every shown screen that is not keep-above
    hideAll = 2,          // hide every shown screen, keep-above ones included
};

}  // namespace blockshot
