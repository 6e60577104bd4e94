#include "scenes/scenes.h"

namespace matka {

SceneList usa_scenes() { return {}; }

}  // namespace matka
