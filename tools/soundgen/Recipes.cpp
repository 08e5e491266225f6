/*
 * Turns one list entry into finished samples: a generator is seeded, the named recipe renders,
 * then shared steps fix the length, remove DC and set the peak. Music goes through RenderMusic
 * instead and bypasses those shared steps.
 */
#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

// FNV-1a: the seed of each sound comes from its file name, so reordering the list changes nothing.
uint64_t Hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

bool Synthesise(const SoundEntry& entry, Pcm& out, std::string& error) {
    Rng rng(Hash(entry.file) + static_cast<uint64_t>(entry.Number("seed", 0)));
    out = Pcm{};
    out.rate = kRate;
    if (entry.recipe == "music") return RenderMusic(entry, rng, out, error);
    const auto& recipes = SfxRecipes();
    auto it = recipes.find(entry.recipe);
    if (it == recipes.end()) {
        std::string known;
        for (const auto& [name, fn] : recipes) known += (known.empty() ? "" : ", ") + name;
        error = "unknown recipe '" + entry.recipe + "' (known: music, " + known + ")";
        return false;
    }
    const std::size_t frames = Frames(entry.seconds);
    Mono samples = it->second(entry, frames, rng);
    // A recipe may return a buffer of another size; this pads or cuts it to the length the entry
    // asked for.
    samples.resize(frames, 0.f);
    const bool loop = entry.Text("loop", "false") == "true";
    RemoveDc(samples, loop);
    // Loops get no fades, because fading both ends would leave a dip at the seam.
    Finish(samples, static_cast<float>(entry.Number("peak", 0.89)), loop ? 0.f : 0.002f, loop ? 0.f : 0.012f);
    out.channels = 1;
    out.samples = std::move(samples);
    return true;
}

}  // namespace soundgen
