/*
 * Turns an optional JSON file into settings and pushes part of them into a world. Load fetches and
 * parses the text, then FromJson lays the document over a default-constructed ProjectSettings, so
 * what the file leaves out or gets wrong falls back to the built-in value. Problems go to the
 * LoadReport instead of stopping the load, and nothing reaches a World until the caller runs
 * Apply.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/IAssetSource.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ReadContext.h"
#include "engine/core/World.h"

namespace eng {

ProjectSettings::ProjectSettings() {
    const LayerTable defaults;
    for (int i = 0; i < LayerTable::Count; ++i) layers[static_cast<std::size_t>(i)] = defaults.Name(i);
}

ProjectSettings ProjectSettings::Load(const IAssetSource& source, LoadReport& report) {
    const std::string file(FileName);
    // A missing file is normal and goes unreported, unlike one that exists but cannot be read.
    if (!source.Exists(file)) return {};
    std::string text, error;
    if (!source.ReadText(file, text, error)) {
        report.Error(file, {}, error);
        return {};
    }
    nlohmann::json document;
    if (!JsonDocument::Parse(text, file, report, document)) return {};
    return FromJson(document, file, report);
}

ProjectSettings ProjectSettings::FromJson(const nlohmann::json& document, const std::string& file, LoadReport& report) {
    ProjectSettings settings;
    ReadContext ctx(file, report);
    if (!document.is_object()) {
        ctx.Error("expected a JSON object at the top, got " + detail::DescribeJson(document));
        return settings;
    }
    for (const auto& [key, value] : document.items()) {
        ReadContext::PathScope scope(ctx, key);
        if (key == "layers") {
            if (value.is_array()) {
                // With 40 names the first 32 are still read; a shorter array leaves the later
                // layers with their default names.
                if (value.size() > LayerTable::Count) ctx.Error("at most 32 layers; the rest are ignored");
                for (std::size_t i = 0; i < std::min<std::size_t>(value.size(), LayerTable::Count); ++i) {
                    ReadContext::PathScope item(ctx, i);
                    (void)FieldCodec<std::string>::Read(value[i], settings.layers[i], ctx);  // reported; the name stays
                }
            } else if (value.is_object()) {
                for (const auto& [index, name] : value.items()) {
                    ReadContext::PathScope item(ctx, index);
                    // Stays -1 when the key does not start with a number or overflows, so the
                    // range check rejects it. Comparing with the printed index also refuses keys
                    // such as "08" or "8x", which parse as 8 but print as "8".
                    int i = -1;
                    std::from_chars(index.data(), index.data() + index.size(), i);
                    if (i < 0 || i >= LayerTable::Count || std::to_string(i) != index)
                        ctx.Error("expected a layer index 0..31 as the key");
                    else
                        (void)FieldCodec<std::string>::Read(name, settings.layers[static_cast<std::size_t>(i)], ctx);
                }
            } else {
                ctx.Error("expected an array of layer names or an object {\"index\": name}, got " +
                          detail::DescribeJson(value));
            }
        } else if (key == "tags") {
            // Read into a local list so that a failed read adds nothing. Good tags extend the
            // built-in ones, and a repeat such as "Player" is dropped.
            std::vector<std::string> tags;
            if (FieldCodec<std::vector<std::string>>::Read(value, tags, ctx)) {
                for (std::string& tag : tags)
                    if (!settings.HasTag(tag)) settings.tags.push_back(std::move(tag));
            }
        } else if (key == "gravity") {
            (void)FieldCodec<Vector3>::Read(value, settings.gravity, ctx);  // reported; the default stays
        } else if (key == "fixedDeltaTime") {
            // Checked in a local first, so a step of 0 or 1.5 is reported without replacing the
            // default.
            float step = settings.fixedDeltaTime;
            if (FieldCodec<float>::Read(value, step, ctx)) {
                if (step > 0.f && step <= 1.f)
                    settings.fixedDeltaTime = step;
                else
                    ctx.Error("fixedDeltaTime must be in (0, 1] seconds; keeping 0.02");
            }
        } else {
            ctx.Warning("unknown setting '" + key + "'; ignored");
        }
    }
    return settings;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void ProjectSettings::Apply(World& world) const {
    for (int i = 0; i < LayerTable::Count; ++i) world.LayerNames().SetName(i, layers[static_cast<std::size_t>(i)]);
    world.Clock().fixedDeltaTime = fixedDeltaTime;
}

}  // namespace eng
