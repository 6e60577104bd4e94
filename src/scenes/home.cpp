#include "scenes/scenes.h"

namespace matka {

SceneList home_scenes() { return {}; }

}  // namespace matka
