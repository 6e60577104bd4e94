#include "scenes/scenes.h"

namespace matka {

SceneList japan_scenes() { return {}; }

}  // namespace matka
