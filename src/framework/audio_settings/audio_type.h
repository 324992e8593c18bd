// The kinds of audio the player can switch off.
#pragma once

namespace Vorlo {

enum class AudioType { MUSIC = 0, SOUND = 1, VIBRATION = 2 };

}  // namespace Vorlo
