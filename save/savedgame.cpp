#include "save/savedgame.h"

namespace tessarin {

SavedGame::SavedGame(QString path) : m_path(std::move(path)) {}

} // namespace tessarin
