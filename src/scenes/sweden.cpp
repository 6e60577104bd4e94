#include "scenes/scenes.h"

namespace matka {

SceneList sweden_scenes() { return {}; }

}  // namespace matka
