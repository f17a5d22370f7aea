#pragma once
#include <optional>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include <string>
#include <vector>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace engine {

class GameObject;
class Image;
class Sprite;
class Text;
class Toggle;

struct DropdownOption {
    std::string text;
    const Sprite* image = nullptr;
};

// A control that opens a list of options and keeps the chosen one (value).
//
// The list is authored under the control: its child "Dropdown List" (hidden while closed)
// holds "Viewport/Content", and the first child of Content is the item template, which stays
// hidden. Show() opens the list: it copies the template once per option as a following
// sibling (active, named "Item <i>: <text>", placed one template height below the previous),
// gives the first Text in the copy the option's text and an Image on a child named
// "Item Image" the option's sprite, sets the copy's Toggle on for the current value, and lets
// that toggle's onValueChanged select the option and close the list. A transparent,
// screen-sized "Blocker" is put just before the list (above everything drawn before it);
// clicking it closes the list. Hide() takes the copies and the blocker away and hides the list.
//
// Subclasses may replace Show (running this one first), Hide and the click.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr const char* kListPath = "Dropdown List";
    static constexpr const char* kContentPath = "Dropdown List/Viewport/Content";

    Event<int> onValueChanged;

    const std::vector<DropdownOption>& options() const { return m_options; }
    void SetOptions(std::vector<DropdownOption> options);
    int value() const { return m_value; }
    // Clamped to the options; fires onValueChanged only when the value changes.
    void SetValue(int value);

    // Optional caption showing the chosen option (its text, its sprite).
    void SetCaptionText(Text* text);
    void SetCaptionImage(Image* image);

    bool isShown() const { return m_shown; }
    virtual void Show();
    virtual void Hide();

    // Opens the list when interactable.
    void OnPointerClick(const PointerEventData& event) override;

    // Properties: "options" [{"text", "sprite"}], "value", "interactable", "captionText" and
    // "captionImage" (node paths from the template root). Fails unless the node has
    // "Dropdown List/Viewport/Content" with an item template; the list and template are hidden.
    struct Props : ComponentProps {
        SelectableProps selectable;
        std::optional<std::vector<DropdownOption>> options;
        int value = 0;
        std::optional<std::string> captionText;   // node paths from the template root
        std::optional<std::string> captionImage;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

protected:
    // The selection handler of one item: its position among Content's children minus one
    // (the template) is the option; sets the value and closes the list.
    void OnSelectItem(Toggle& toggle);
    // The item's index among the options, or -1 for the template or a stranger.
    static int ItemIndex(const Toggle& toggle);

private:
    void RefreshShownValue();
    void MakeBlocker(GameObject& list);

    std::vector<DropdownOption> m_options;
    int m_value = 0;
    bool m_shown = false;
    Text* m_captionText = nullptr;
    Image* m_captionImage = nullptr;
    GameObject* m_blocker = nullptr;
};

}  // namespace engine
