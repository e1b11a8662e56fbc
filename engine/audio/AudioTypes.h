// Registration of the audio module's types, called once from the place that sets up a runtime's
// types, so that static linking keeps them.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers the AudioSource component and the loader of ".wav" clips.
void RegisterAudioTypes(TypeRegistry& types);

} // namespace Engine
