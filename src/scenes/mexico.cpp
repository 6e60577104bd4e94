#include "scenes/scenes.h"

namespace matka {

SceneList mexico_scenes() { return {}; }

}  // namespace matka
