#include "scenes/scenes.h"

namespace matka {

SceneList timbuktu_scenes() { return {}; }

}  // namespace matka
