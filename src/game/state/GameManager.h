#pragma once
// Tuning of the first-person input, one record for the whole run, created
// on the first call of Instance() and never destroyed.
namespace game {

class GameManager {
public:
    static GameManager& Instance();

    // Switch between the two input paths; false is the one in use.
    bool crossplatform_mobile = false;
    // Divisor of the look stick: look per frame = axis / AIM_SMOOTH * time scale.
    float AIM_SMOOTH = 26.0f;

private:
    GameManager() = default;
};

} // namespace game
