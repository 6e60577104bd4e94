#include "scenes/scenes.h"

namespace matka {

SceneList canary_scenes() { return {}; }

}  // namespace matka
