#include "scenes/scenes.h"

namespace matka {

SceneList school_scenes() { return {}; }

}  // namespace matka
