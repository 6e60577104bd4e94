#include "scenes/scenes.h"

namespace matka {

SceneList africa_scenes() { return {}; }

}  // namespace matka
