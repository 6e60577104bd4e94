#include "scenes/scenes.h"

namespace matka {

SceneList england_scenes() { return {}; }

}  // namespace matka
