#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <optional>

namespace engine {

class CloneMap;
class PropsReader;
class Image;

// What the pointer can operate: Button, Toggle, Dropdown. A non-interactable one, or one under
// a non-interactable canvas group, ignores the pointer; a non-interactable one is tinted grey,
// its image and every graphic below it (labels, icons) but those of a control nested inside
// it (the authored colours are kept, see Graphic).
class Selectable : public Component {
public:
    static constexpr Color kDisabledTint{0.55f, 0.55f, 0.55f, 0.8f};

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // interactable and every canvas group above agrees.
    bool IsInteractable() const;

    // The image that shows the control's state; the Image on the same object unless set.
    Image* image() const;
    void SetImage(Image* image);

protected:
    void Awake() override;
    // "interactable", which every control takes.
    struct SelectableProps {
        std::optional<bool> interactable;
    };
    static SelectableProps DefineSelectable(const PropsReader& reader);
    void LoadSelectable(const SelectableProps& props);
    void CopySelectableTo(Selectable& copy) const;
    // After a copy: an image inside the copied subtree becomes its copy.
    void RemapImage(const CloneMap& map);

private:
    void ApplyTint();

    bool m_interactable = true;
    Image* m_image = nullptr;
};

}  // namespace engine
