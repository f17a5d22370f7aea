/*
 * Maps a screen id to its template path through a table built once, on the first lookup.
 */
#include "screens/UIPath.h"

namespace blockshot {

const std::map<EUiId, std::string>& UIPath::dicPath() {
    static const std::map<EUiId, std::string> paths{
        {EUiId::ID_GamePanel, "PrefabUI/UIGamePanel"},
        {EUiId::ID_MainPanel, "PrefabUI/UIMainPanel"},
        {EUiId::ID_EndPanel, "PrefabUI/UIEndPanel"},
        {EUiId::ID_AttributePanel, "PrefabUI/UIAttributePanel"},
        {EUiId::ID_SuitPanel, "PrefabUI/UISuitPanel"},
        {EUiId::ID_TipsPanel, "PrefabUI/UITipsPanel"},
    };
    return paths;
}

const std::string& UIPath::getUiIdPath(EUiId id) {
    // Static because a reference to it is returned; a plain local would be gone before the caller
    // read it. UIPanelManager takes the empty path as a sign to build nothing.
    static const std::string none;
    const auto& paths = dicPath();
    auto it = paths.find(id);
    return it == paths.end() ? none : it->second;
}

}  // namespace blockshot
