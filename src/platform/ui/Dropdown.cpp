/*
 * Opens a list by copying an authored item template once per option, and turns a toggled copy back
 * into an option by its place among its siblings. Opening, closing and choosing all share one
 * rule: under Content, child 0 is the template and child i + 1 stands for option i. A choice runs
 * from the toggle's event through ItemIndex to SetValue, which updates the caption and tells
 * listeners, and then to Hide. Load has to hide the list and template before the first Show.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DropdownBlocker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ObjectCloner.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

// Keeps the chosen index where it still fits: value 4 with three new options becomes 2. An empty
// list gives 0 without calling clamp, whose upper bound would be -1, below its lower one.
// onValueChanged is not fired, even if the index moves.
void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_options = std::move(options);
    m_value = m_options.empty() ? 0 : std::clamp(m_value, 0, static_cast<int>(m_options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int clamped = m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (clamped == m_value) return;
    m_value = clamped;
    RefreshShownValue();
    // Fired last, so a listener that reads value() or the caption finds the new choice in place.
    onValueChanged.Invoke(m_value);
}

void Dropdown::SetCaptionText(Text* text) {
    m_captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    m_captionImage = image;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) Show();
}

void Dropdown::Show() {
    // A second run while open would append another set of copies, and their positions would no
    // longer match the options.
    if (m_shown) return;
    GameObject* list = gameObject().Find(kListPath);
    GameObject* content = gameObject().Find(kContentPath);
    if (!list || !content || content->childCount() == 0 || !content->child(0)->GetComponent<Toggle>()) {
        throw std::logic_error("dropdown '" + gameObject().name() + "' has no item template with a Toggle under '" +
                               kContentPath + "'");
    }
    m_shown = true;
    MakeBlocker(*list);
    list->SetActive(true);

    const GameObject& itemTemplate = *content->child(0);
    const Vector2 origin = itemTemplate.transform().anchoredPosition();
    // Items step down by the template's height: with the template at y -10 and 30 high, item 2
    // lands at -70.
    const float step = itemTemplate.transform().size().y;
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        const DropdownOption& option = m_options[i];
        std::unique_ptr<GameObject> item = ObjectCloner::Clone(scene(), itemTemplate);
        item->SetName("Item " + std::to_string(i) + ": " + option.text);
        item->SetActive(true);
        item->transform().SetAnchoredPosition({origin.x, origin.y - step * static_cast<float>(i)});
        if (Text* label = item->GetComponentInChildren<Text>(true)) label->SetText(option.text);
        if (GameObject* imageNode = item->Find("Item Image")) {
            if (Image* image = imageNode->GetComponent<Image>()) image->SetSprite(option.image);
        }
        Toggle* toggle = item->GetComponent<Toggle>();
        // Set before the listener is attached, so marking the current option does not count as a
        // choice and close the list while it is being built.
        toggle->SetIsOn(static_cast<int>(i) == m_value);
        // Adopting in option order is what lets ItemIndex work from position alone. Ownership
        // moves but the object does not, so `toggle` stays valid for the listener.
        scene().Adopt(std::move(item), content);
        // The new state is ignored, so switching the current option's toggle off is a choice too:
        // the value stays and the list closes.
        toggle->onValueChanged.AddListener([this, toggle](bool) { OnSelectItem(*toggle); });
    }
}

void Dropdown::Hide() {
    if (!m_shown) return;
    // Cleared before the teardown, so a Hide called from within it returns at once.
    m_shown = false;
    if (GameObject* content = gameObject().Find(kContentPath)) {
        // Out of Content at once, not only at the end of the frame, so that a list opened
        // again in this frame numbers its items from 1 again.
        while (content->childCount() > 1) {
            GameObject& item = *content->child(content->childCount() - 1);
            item.SetActive(false);
            item.SetParent(nullptr, false);
            scene().Destroy(item);
        }
    }
    if (m_blocker) {
        m_blocker->SetActive(false);
        scene().Destroy(*m_blocker);
        m_blocker = nullptr;
    }
    if (GameObject* list = gameObject().Find(kListPath)) list->SetActive(false);
}

// The index is read first, because Hide detaches the item and its position is then lost. A toggle
// event from an item already detached gets -1 and does nothing. Listeners of onValueChanged run
// while the list is still open.
void Dropdown::OnSelectItem(Toggle& toggle) {
    const int index = ItemIndex(toggle);
    if (index < 0) return;
    SetValue(index);
    Hide();
}

// With the template and two copies under Content, the second copy is child 2 and gives option 1,
// while the template is child 0 and gives -1.
int Dropdown::ItemIndex(const Toggle& toggle) {
    const GameObject& item = toggle.gameObject();
    const GameObject* parent = item.parent();
    if (!parent) return -1;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) == &item) return static_cast<int>(i) - 1;
    }
    return -1;
}

Dropdown::Props Dropdown::Define(const PropsReader& reader) {
    Props props;
    props.selectable = DefineSelectable(reader);
    // Absent options stay unset and Load keeps the ones it has; an empty list counts as given and
    // replaces them.
    if (const nlohmann::json* list = reader.Find("options")) {
        if (!list->is_array()) reader.Fail("Dropdown: options must be a list");
        std::vector<DropdownOption> options;
        for (const auto& entry : *list) {
            if (!entry.is_object()) reader.Fail("Dropdown: each option must be {\"text\", \"sprite\"}");
            DropdownOption option;
            option.text = reader.StringIn(entry, "text", "");
            if (entry.contains("sprite")) option.image = &reader.SpriteNamed(reader.StringIn(entry, "sprite", ""));
            options.push_back(std::move(option));
        }
        props.options = std::move(options);
    }
    props.value = reader.Int("value").value_or(0);
    props.captionText = reader.String("captionText");
    props.captionImage = reader.String("captionImage");
    return props;
}

// The cast relies on `authored` being the Props that Define made.
void Dropdown::Load(const ComponentProps& authored, LoadContext& ctx) {
    const auto& props = static_cast<const Props&>(authored);
    LoadSelectable(props.selectable);
    GameObject* list = gameObject().Find(kListPath);
    GameObject* content = gameObject().Find(kContentPath);
    if (!list || !content || content->childCount() == 0) {
        ctx.Fail(std::string("Dropdown needs '") + kContentPath + "' holding the item template");
    }
    if (!content->child(0)->GetComponent<Toggle>()) ctx.Fail("Dropdown: the item template needs a Toggle");
    list->SetActive(false);
    content->child(0)->SetActive(false);

    if (props.options) m_options = *props.options;
    const int value = props.value;
    // Checked after the options are in place, since the range depends on them. Three options allow
    // 0 to 2; with none, only 0 passes.
    if (value < 0 || (value > 0 && value >= static_cast<int>(m_options.size()))) {
        ctx.Fail("Dropdown: value " + std::to_string(value) + " is not an option");
    }
    // Assigned directly rather than through SetValue, so loading fires no onValueChanged.
    m_value = value;
    if (props.captionText) {
        m_captionText = ctx.Node(*props.captionText).GetComponent<Text>();
        if (!m_captionText) ctx.Fail("Dropdown: captionText node '" + *props.captionText + "' has no Text");
    }
    if (props.captionImage) {
        m_captionImage = ctx.Node(*props.captionImage).GetComponent<Image>();
        if (!m_captionImage) ctx.Fail("Dropdown: captionImage node '" + *props.captionImage + "' has no Image");
    }
    RefreshShownValue();
}

// Indexing is in range because SetOptions, SetValue and Load each keep m_value within the options.
// With no options the caption is left as it was.
void Dropdown::RefreshShownValue() {
    if (m_options.empty()) return;
    const DropdownOption& option = m_options[static_cast<std::size_t>(m_value)];
    if (m_captionText) m_captionText->SetText(option.text);
    if (m_captionImage) m_captionImage->SetSprite(option.image);
}

void Dropdown::MakeBlocker(GameObject& list) {
    std::unique_ptr<GameObject> blocker = scene().CreateDetached("Blocker");
    // Alpha 0 makes it invisible, but raycasts look at the rect and the raycast flag, not the
    // colour. Without a Graphic the blocker could not be hit.
    blocker->AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    blocker->AddComponent<DropdownBlocker>(*this);
    m_blocker = &scene().Adopt(std::move(blocker), &gameObject());
    m_blocker->SetSiblingIndex(static_cast<std::size_t>(list.siblingIndex()));
    // The whole screen, whatever the scale of the control.
    const Vector2 screen = scene().screenSize();
    const Vector3 scale = gameObject().transform().lossyScale();
    RectTransform& rect = m_blocker->transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Dividing by the scale cancels it: a 1920 wide screen under scale 2 needs a width of 960. A
    // zero scale counts as 1 to avoid dividing by zero.
    rect.SetSize({screen.x / (scale.x != 0.0f ? scale.x : 1.0f), screen.y / (scale.y != 0.0f ? scale.y : 1.0f)});
    rect.SetPosition(Vector3{screen * 0.5f, gameObject().transform().position().z});
}

}  // namespace engine
