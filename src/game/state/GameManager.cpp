#include "game/state/GameManager.h"

namespace game {

GameManager& GameManager::Instance() {
    static GameManager* instance = new GameManager(); // lives to the end of the process
    return *instance;
}

} // namespace game
