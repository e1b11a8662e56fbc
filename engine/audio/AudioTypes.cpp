// Registration of the audio module's types.
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

// Makes audio sources creatable from content and connects the .wav extension to the parser.
void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>();
    types.RegisterFileLoader(".wav",
                             [](const std::string& filePath, std::string& error) -> std::unique_ptr<Asset> {
                                 // The loader's clip is returned as a plain Asset, and its error
                                 // text passes through unchanged.
                                 return LoadWavFile(filePath, error);
                             });
}

} // namespace Engine
