#include "scenes/scenes.h"

namespace matka {

SceneList sahara_scenes() { return {}; }

}  // namespace matka
