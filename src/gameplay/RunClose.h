#pragma once

namespace engine {
class Scene;
}

namespace blockshot {

// A run closed from outside its own rules: from the pause's MAIN MENU, and as the game closes.
class RunClose {
public:
    // Ends a run in play as if it were over, without counting a death: power-ups end, the
    // blocks are listed for clearing, the bullets go back to the pool, and the run is banked
    // and the main screen shown.
    static void Abandon(engine::Scene& scene);
    // The game is closing (its window, Quit, a stop signal, the end of a headless run or a
    // replay): a run still open, in play, on the end screen or in the moment after its death,
    // is banked as MAIN MENU banks it. Call before the closing save; a replay does the same at
    // its end, so it ends alike.
    static void BankOpenRun(engine::Scene& scene);
};

}  // namespace blockshot
