#pragma once
#include <functional>
#include <optional>

#include "platform/device/Device.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace blockshot {

// The daily challenge's two pieces of screen: the DAILY button on the main screen and the
// card at the end of a try.
class ChallengeScreens {
public:
    // A DAILY button at the main screen's top right; it goes with the screen.
    static void AddDailyButton(engine::GameObject& mainScreen, std::function<void()> onClick);

    struct EndActions {
        std::function<void()> submit;  // empty: no board, no SUBMIT
        std::function<void()> name;    // the name on the board, changed; empty: no board
        std::function<void()> again;
        std::function<void()> main;
    };
    // Over everything: the day, the try's score, the best of the day and the actions. With
    // SUBMIT come empty labels beneath it for what became of it: "Status", and the lines
    // of kDetailNames for the board's words. With a board, NAME beneath the rest reopens the name card.
    static engine::GameObject& ShowEnd(engine::Scene& scene, engine::Date day, double score,
                                       std::optional<double> best, const EndActions& actions);
};

}  // namespace blockshot
