// One row of the sound manager's key table as designers edit it: a sound key and the clips that may
// play for it, addressed by their 0-based number.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace Quenwick::Utilities::Sound {

struct AudioDictionaryItem {
    std::string key;
    // An entry may be empty; asking for it plays nothing.
    std::vector<Engine::Ref<Engine::AudioClip>> clip;

    static void Describe(Engine::RecordBuilder<AudioDictionaryItem>& record) {
        record.Field("key", &AudioDictionaryItem::key).Field("clip", &AudioDictionaryItem::clip);
    }
};

} // namespace Quenwick::Utilities::Sound
