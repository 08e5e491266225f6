#pragma once
#include <map>
#include <string>

#include "tools/soundgen/AudioEncoder.h"
#include "tools/soundgen/SoundList.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

/// A sound effect: `frames` mono samples at kRate, any scale (the caller normalises).
using SfxRecipe = Mono (*)(const SoundEntry& entry, std::size_t frames, Rng& rng);

/// Every effect recipe by name.
const std::map<std::string, SfxRecipe>& SfxRecipes();

/// A seamless stereo music loop for the "music" recipe (params: style, bpm); false with
/// `error` when the length is not a whole number of bars or the style is unknown.
bool RenderMusic(const SoundEntry& entry, Rng& rng, Pcm& out, std::string& error);

/// Synthesises one entry of the list: effects mono, music stereo, all at kRate, normalised.
bool Synthesise(const SoundEntry& entry, Pcm& out, std::string& error);

}  // namespace soundgen
